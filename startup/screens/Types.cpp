#include "startup/screens/Types.h"

#include "startup/screens/UIPCertification.h"
#include "startup/screens/UIPCertificationLogic.h"
#include "startup/screens/UIPCheckVersion.h"
#include "startup/screens/UIPEnvConfig.h"
#include "startup/screens/UIPLogo.h"
#include "startup/screens/UIPMessageBox.h"
#include "startup/screens/UIPPrivacyDialog.h"
#include "startup/screens/UIPStartLoading.h"
#include "startup/screens/UIPVideo.h"

namespace vokri {

void RegisterScreenTypes() {
    engine::TypeRegistry::Register<GameBase::UIPStartLoading, UIPLogo, UIPMessageBox, UIPVideo, UIPCheckVersion,
                                   UIPCertification, UIPCertificationLogic, UIPPrivacyDialog, UIPEnvConfig>();
    UIPPrivacyDialog::ServeSdkCommand();
}

}  // namespace vokri
