#include "toolkit/ToolkitTypes.h"

#include "platform/PlatformTypes.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/Effects/DelayedDestroy.h"
#include "toolkit/Effects/DisableOnStart.h"
#include "toolkit/Effects/FX.h"
#include "toolkit/Effects/FXCamAnimator.h"
#include "toolkit/Effects/FacingCamera.h"
#include "toolkit/Effects/PlaceBetween.h"
#include "toolkit/Effects/SortingLayer.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PoolsManager.h"
#include "toolkit/Pooling/TemplateSpawner.h"
#include "toolkit/UI/UIIncrementableGauge.h"
#include "toolkit/core/VersionData.h"

namespace Toolkit {

void RegisterToolkitTypes() {
    engine::RegisterPlatformTypes();
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<Toolkit::Pooling::PoolsManager>();
    r.Register<Toolkit::Pooling::PooledObject>();
    r.Register<Toolkit::Pooling::TemplateSpawner>();
    r.Register<Toolkit::FX>();
    r.Register<Toolkit::FXCamAnimator>();
    r.Register<Toolkit::DelayedDestroy>();
    r.Register<Toolkit::FacingCamera>();
    r.Register<Toolkit::DisableOnStart>();
    r.Register<Toolkit::PlaceBetween>();
    r.Register<Toolkit::SortingLayer>();
    r.Register<Toolkit::UI::UIIncrementableGauge>();
    r.Register<Toolkit::VersionData>();
}

} // namespace Toolkit
