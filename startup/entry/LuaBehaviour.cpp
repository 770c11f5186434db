/*
 * Records a component's steps for a script that is bound late, and keeps its timed invokes.
 * `BindLuaTable` replays the steps whose flags are set, in the order awake, enable, start. Each
 * invoke becomes a routine that merely waits, and those with a name are filed in `invokeDict`,
 * where the cancelling methods find them.
 */
#include "startup/entry/LuaBehaviour.h"

#include "platform/scene/World.h"

namespace vokri::ScriptTool {

using namespace engine;

namespace {

// The wait is taken by value, so that the coroutine holds its own copy. A reference to the
// caller's temporary would dangle after the first suspension.
Routine WaitOnce(Wait wait) {
    co_await wait;
}

Routine WaitRepeatedly(Wait first, float interval) {
    co_await first;
    for (;;) co_await Seconds(interval);
}

}  // namespace

bool LuaBehaviour::g_bStartLua = false;

void LuaBehaviour::Describe(Type<LuaBehaviour>& type) {
    type.Base<Component>()
        .Field("usingUpdate", &LuaBehaviour::usingUpdate)
        .Field("usingFixedUpdate", &LuaBehaviour::usingFixedUpdate)
        .Field("usingLateUpdate", &LuaBehaviour::usingLateUpdate)
        .Field("strAutoBindLuaClass", &LuaBehaviour::strAutoBindLuaClass)
        .Field("strLuaClassName", &LuaBehaviour::strLuaClassName)
        .Field("bAutoBindAfterStartLua", &LuaBehaviour::bAutoBindAfterStartLua)
        .Method("DestroyMe", &LuaBehaviour::DestroyMe);
}

void LuaBehaviour::OnDestroy() {
    invokeDict.Clear();
    bAwake = bOnEnable = bLuaAwake = bLuaOnEnable = bLuaStart = false;
}

void LuaBehaviour::BindLuaTable() {
    if (!bAwake) ForceActive(Object());
    // Tested again, as `ForceActive` may just have had the object created.
    if (bAwake) DoAwake(CallMode::Simulate);
    if (bOnEnable) DoOnEnable(CallMode::Simulate);
    if (bStart) DoStart(CallMode::Simulate);
}

void LuaBehaviour::ForceActive(const Ref<SceneObject>& object) {
    if (object->IsActiveInHierarchy()) return;
    const bool wasActive = object->IsActiveSelf();
    object->SetActive(true);
    // The object is switched on before its ancestors, so that it becomes active when the last of
    // them does. For an inactive child of an inactive root the order is child on, root on, root
    // off, child off.
    if (const Ref<Transform> parent = object->GetTransform()->Parent()) ForceActive(parent->Object());
    if (!wasActive) object->SetActive(false);
}

void LuaBehaviour::DestroyMe() {
    Destroy(Object());
}

void LuaBehaviour::LuaInvoke(float delayTime, Args args) {
    RunCoroutine(Seconds(delayTime), args);
}

void LuaBehaviour::LuaInvokeRealTime(float delayTime, Args args) {
    RunCoroutine(RealSeconds(delayTime), args);
}

void LuaBehaviour::RunCoroutine(const Wait& ins, Args) {
    StartRoutine(WaitOnce(ins));
}

void LuaBehaviour::LuaInvoke(float delayTime, const std::string& methodName, Args) {
    AddInvokeToDictionary(methodName, StartRoutine(WaitOnce(Seconds(delayTime))));
}

void LuaBehaviour::LuaInvokeFunc(float delayTime, const std::string& methodName, Args args) {
    LuaInvoke(delayTime, methodName, args);
}

void LuaBehaviour::LuaInvokeRealtime(float delayTime, const std::string& methodName, Args) {
    AddInvokeToDictionary(methodName, StartRoutine(WaitOnce(RealSeconds(delayTime))));
}

void LuaBehaviour::LuaInvokeRepeating(float delayTime, float repeatRate, const std::string& methodName, Args) {
    AddInvokeToDictionary(methodName, StartRoutine(WaitRepeatedly(Seconds(delayTime), repeatRate)));
}

void LuaBehaviour::LuaInvokeRepeatingFunc(float delayTime, float repeatRate, const std::string& methodName, Args args) {
    LuaInvokeRepeating(delayTime, repeatRate, methodName, args);
}

void LuaBehaviour::LuaInvokeRepeatingRealtime(float delayTime, float repeatRate, const std::string& methodName, Args) {
    AddInvokeToDictionary(methodName, StartRoutine(WaitRepeatedly(RealSeconds(delayTime), repeatRate)));
}

void LuaBehaviour::AddInvokeToDictionary(const std::string& methodName, RoutineHandle routine) {
    // A handle that tests false is not filed.
    if (routine) invokeDict[methodName].push_back(std::move(routine));
}

void LuaBehaviour::CancelLuaInvoke(const std::string& methodName) {
    // Asked first, because indexing would add an entry for an unknown name.
    if (!invokeDict.Contains(methodName)) return;
    for (const RoutineHandle& routine : invokeDict[methodName]) routine.Stop();
    invokeDict.Remove(methodName);
}

// Unnamed invokes are not in the registry, so they run on.
void LuaBehaviour::CancleLuaInvokeAll() {
    for (const auto& [name, routines] : invokeDict)
        for (const RoutineHandle& routine : routines) routine.Stop();
    invokeDict.Clear();
}

}  // namespace vokri::ScriptTool
