/*
 * Runs a timer on an object and ends it when the time is up. `BeginNow` starts the timer, and
 * `DestroyBack` destroys the object or hands it to a handler. The Lua handler is registered with
 * `LuaRefUpdater` when it is set and unregistered in `OnDestroy`.
 */
#include "assets/instances/DestroyCallBack.h"

#include "lua/LuaRefUpdater.h"

using namespace engine;
using BraskClient::LuaRefUpdater;

namespace BraskEngine {

void DestroyCallBack::BeginNow() {
    // The method is given by name, so the string must match the one in `Describe`.
    Invoke("DestroyBack", TimeOut);
}

void DestroyCallBack::DestroyBack() {
    const Handle<GameObject> object = GetGameObject();
    if (!destroyDelegate && !m_destroyDelegateLua) {
        Destroy(object);
        return;
    }
    object->SetActive(false);
    // The native handler takes precedence, and only one of the two is called.
    if (destroyDelegate) {
        destroyDelegate(Key, object);
    } else {
        m_destroyDelegateLua.Call(Key, object);
    }
}

void DestroyCallBack::SetDestroyDelegateLua(const LuaFunction& function) {
    if (m_destroyDelegateLua && m_destroyDelegateLua != function) {
        // Must run before the field is overwritten, while the old function is still known. Setting
        // the same function again skips it.
        LuaRefUpdater::Remove(this, m_destroyDelegateLua);
    }
    m_destroyDelegateLua = function;
    LuaRefUpdater::AddToObj(function, this);
}

void DestroyCallBack::OnDestroy() {
    LuaRefUpdater::OnObjDestroy(this);
}

void DestroyCallBack::Describe(ClassBuilder<DestroyCallBack>& type) {
    type.Field("TimeOut", &DestroyCallBack::TimeOut, Saved)
        .Field("Key", &DestroyCallBack::Key, Saved)
        .Property("DestroyDelegateLua", &DestroyCallBack::DestroyDelegateLua, &DestroyCallBack::SetDestroyDelegateLua,
                  Scripted | ByName)
        .Method("BeginNow", &DestroyCallBack::BeginNow, Scripted | ByName)
        .Method("DestroyBack", &DestroyCallBack::DestroyBack, ByName);
}

}  // namespace BraskEngine
