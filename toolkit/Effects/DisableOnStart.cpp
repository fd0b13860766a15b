/*
 * Deactivates the object it sits on in Start, leaving other code to activate it.
 */
#include "toolkit/Effects/DisableOnStart.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(DisableOnStart)

void DisableOnStart::Start() {
    GetSceneObject().SetActive(false);
}

} // namespace Toolkit
