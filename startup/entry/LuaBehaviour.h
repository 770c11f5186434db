#pragma once

#include <any>
#include <span>

#include "platform/base/OrderedMap.h"
#include "platform/scene/Component.h"

namespace vokri::ScriptTool {

/// The base of a component that a script could be bound to. It records which of its steps have run, and keeps a
/// registry of named invokes. The framework has no script side: the hooks for one are empty, and an invoke only waits.
///
/// An override of a step calls the base first.
class LuaBehaviour : public engine::Component {
public:
    /// Whether a step is replayed for a script that was bound late, or is happening now.
    enum class CallMode { Simulate, Execute };
    /// What an invoke would pass to the script.
    using Args = std::span<const std::any>;

    static constexpr std::string_view TAG = "LuaBehaviour";

    /// The game logic has taken over. The entry components set it at the hand-over, and clear it for a restart.
    static bool g_bStartLua;

    static void Describe(engine::Type<LuaBehaviour>& type);

    /// Has the object created if it never was, and replays the steps that have run.
    void BindLuaTable();
    virtual void BindLuaTableInner() { OnBindLuaTableEnd(); }
    void BindLuaScript(std::string_view /*strLuaFile*/) {}
    const std::string& GetLuaClassName() const { return strLuaClassName; }

    /// Activates an object and its ancestors for a moment, so that their components are created.
    static void ForceActive(const Ref<engine::SceneObject>& object);
    void DestroyMe();

    /// Where events for the script arrive. Gives its answer.
    std::string SendCommeEvent(int /*iEventID*/, std::string_view /*strInfo*/) { return {}; }

    // Invokes without a name, which run to their end.
    void LuaInvoke(float delayTime, Args args);
    void LuaInvokeRealTime(float delayTime, Args args);
    void RunCoroutine(const engine::Wait& ins, Args args);
    /// A wait does not identify the routine that runs it, so this stops nothing.
    void CancelCoroutine(const engine::Wait& /*ins*/, Args /*args*/) {}

    // Invokes under one name accumulate, and are cancelled together. Repeats always count game time.
    void LuaInvoke(float delayTime, const std::string& methodName, Args args);
    void LuaInvokeFunc(float delayTime, const std::string& methodName, Args args);
    void LuaInvokeRealtime(float delayTime, const std::string& methodName, Args args);
    void LuaInvokeRepeating(float delayTime, float repeatRate, const std::string& methodName, Args args);
    void LuaInvokeRepeatingFunc(float delayTime, float repeatRate, const std::string& methodName, Args args);
    void LuaInvokeRepeatingRealtime(float delayTime, float repeatRate, const std::string& methodName, Args args);
    void CancelLuaInvoke(const std::string& methodName);
    void CancleLuaInvokeAll();

    // Which of the fields below an editor offers.
    virtual bool IsShowAutoBindLuaClass() const { return true; }
    virtual bool IsShowLuaClassName() const { return true; }
    virtual bool IsShowAutoBindAfterStartLua() const { return true; }

    // Set by content, for a script side to read.
    bool usingUpdate = true;
    bool usingFixedUpdate = true;
    bool usingLateUpdate = true;
    std::string strAutoBindLuaClass;
    std::string strLuaClassName;
    bool bAutoBindAfterStartLua = true;

protected:
    void OnCreate() override { bAwake = true; }
    void OnEnable() override { bOnEnable = true; }
    void OnFirstFrame() override { bStart = true; }
    void OnDestroy() override;

    virtual void OnBindLuaTableEnd() {}
    virtual void DoAwake(CallMode /*mode*/) {}
    virtual void DoOnEnable(CallMode /*mode*/) {}
    virtual void DoStart(CallMode /*mode*/) {}
    virtual void CallLuaAwake() { bLuaAwake = true; }
    virtual void CallOnEnable() { bLuaOnEnable = true; }
    virtual void CallLuaStart() { bLuaStart = true; }

    // The steps that have run, here and on the script's side. Destruction clears all but `bStart`.
    bool bAwake = false;
    bool bOnEnable = false;
    bool bStart = false;
    bool bLuaAwake = false;
    bool bLuaOnEnable = false;
    bool bLuaStart = false;

    engine::OrderedMap<std::string, std::vector<RoutineHandle>> invokeDict;

private:
    void AddInvokeToDictionary(const std::string& methodName, RoutineHandle routine);
};

}  // namespace vokri::ScriptTool
