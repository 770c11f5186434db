#pragma once

#include <string_view>

namespace vokri {

enum class ZelTrackType {
    ZEL_APP_LAUNCH = 20010,
    ZEL_CHECK_RES_END = 20020,
    ZEL_BEGIN_DOWNLOAD_RES = 20030,
    ZEL_DOWNLOAD_RES_OVER = 20040,
};

enum class QRNTTrackType {
    QRNT_APP_LAUNCH = 30010,
    QRNT_CHECK_RES_END = 30020,
    QRNT_BEGIN_DOWNLOAD_RES = 30030,
    QRNT_DOWNLOAD_RES_OVER = 30040,
};

enum class QRNTTrackValue { QRNT_TRACK_NEW_PLAYER = 1 };

/// Tells the lobby how far a new player's first start got, in the form of the main game or of its sibling.
/// No reply is read. A step counts as sent even if the lobby layer was not ready for it.
namespace TQHttpTrack {

/// The last user of the main game's form; a host app may name one at the start.
extern int m_iUserID;

void OnAppLaunch();
void OnCheckResEnd();
void OnBeginDownRes();
void OnDownResEnd();

/// Only a step above all that this user has sent. A user id of 0 or less means the last user.
/// A log of more than 128 characters is refused.
void SendNewPlayerTrackMsgZel(int iUserID, int iType, std::string_view szLog);
/// With a limit above 0, each combination of type, value and user is sent once.
void SendNewPlayerTrackMsgQRNT(int iType, int iValue, int iUserID, std::string_view strLog, int iSendLimit);

}  // namespace TQHttpTrack
}  // namespace vokri
