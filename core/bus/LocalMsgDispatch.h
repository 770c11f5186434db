#pragma once

#include <any>
#include <memory>

#include "platform/scene/Component.h"

namespace vokri {

/// The message types that the framework posts; the game logic adds its own.
namespace LocalMsgType {
/// The host's identity certification has ended. The payload is its result, a `std::string`.
inline constexpr int LOCAL_MSG_AUTH_ZFB_CALLBACK = 1;
}  // namespace LocalMsgType

/// Hears the local message bus. A listener that is destroyed is never called again, not even by a dispatch under way.
class ILocalMsgListener {
public:
    /// True consumes the message, so that no further listener is asked.
    virtual bool HandleLocalMsg(int iMsgType, const std::any& objData) = 0;
    /// Lower values are asked first. It is read whenever any listener registers.
    virtual int GetLocalListenerPriority() const = 0;

protected:
    ILocalMsgListener() = default;
    ILocalMsgListener(const ILocalMsgListener&) = delete;
    ILocalMsgListener& operator=(const ILocalMsgListener&) = delete;
    virtual ~ILocalMsgListener() = default;

private:
    friend class LocalMsgDispatch;

    /// The bus holds weak pointers to this, which is how it learns of the listener's end.
    const std::shared_ptr<ILocalMsgListener*> m_self = std::make_shared<ILocalMsgListener*>(this);
};

/// One message on the bus.
struct LocalMsgIterm {
    int iMsgType = 0;
    std::any objData;
    float fDelayTime = 0;  ///< Scaled seconds left.
};

/// The in-process message bus. Listeners are asked in ascending priority, equal ones in the order they registered,
/// until one consumes the message. A handler may use the bus freely: a dispatch walks the listeners it began with.
/// Main thread only.
class LocalMsgDispatch {
public:
    /// Starts the countdown of delayed messages; until then they only queue up. Harmless to repeat.
    static void Init();

    static void RegistListener(ILocalMsgListener* listener);
    static void RemoveListener(ILocalMsgListener* listener);
    static void CleanListener();

    /// Without a delay the message is delivered inside this call, even while the bus is paused.
    static void SendMsg(std::any objData, int iMsgType, float fDelayTime = 0);
    static void DispatchMsg(const LocalMsgIterm& lcMsg);
    /// Drops the delayed messages.
    static void CleanMsg();

    /// Holds the countdown of delayed messages.
    static void Pause();
    static void Resume();

    /// One frame's countdown. A message posted meanwhile starts counting in the next.
    static void CallUpdate();

    std::any UserData;  ///< For whoever makes an instance; the bus does not use it.
};

/// Drives the bus's countdown.
class LocalMsgUpdater : public engine::Component {
protected:
    void OnFrame() override { LocalMsgDispatch::CallUpdate(); }
};

}  // namespace vokri
