/*
 * Enters the toolkit's classes in the engine's type registry, one Register call per class, after
 * the engine's own types. Each call instantiates a template on the class it names, which is why
 * the headers of all of them are included here. The list is kept by hand: a new class needs its
 * header above and its own line below. Nothing is stored in this code; the result lives in the
 * shared registry behind TypeRegistry::Instance.
 */
#include "toolkit/ToolkitTypes.h"

#include "platform/PlatformTypes.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/ABTests/ABCohortsDef.h"
#include "toolkit/ABTests/ABFeaturesController.h"
#include "toolkit/ABTests/ABFeaturesDef.h"
#include "toolkit/ABTests/ToolkitABCohortProvider.h"
#include "toolkit/Ads/AdsController.h"
#include "toolkit/Ads/FakeAdsProvider.h"
#include "toolkit/Ads/SdkAdsProvider.h"
#include "toolkit/Ads/UIFakeVideoAd.h"
#include "toolkit/Effects/DelayedDestroy.h"
#include "toolkit/Effects/DisableOnStart.h"
#include "toolkit/Effects/FX.h"
#include "toolkit/Effects/FXCamAnimator.h"
#include "toolkit/Effects/FacingCamera.h"
#include "toolkit/Effects/PlaceBetween.h"
#include "toolkit/Effects/SortingLayer.h"
#include "toolkit/Localization/LocaleDef.h"
#include "toolkit/Localization/LocalesList.h"
#include "toolkit/Localization/LocalizationManager.h"
#include "toolkit/Localization/LocalizedText.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PoolsManager.h"
#include "toolkit/Pooling/TemplateSpawner.h"
#include "toolkit/UI/TextWrapper.h"
#include "toolkit/UI/UIAlignToWorldPosition.h"
#include "toolkit/UI/UIAlignToWorldTarget.h"
#include "toolkit/UI/UIBestScorePanel.h"
#include "toolkit/UI/UIDebugToggle.h"
#include "toolkit/UI/UIHoldButton.h"
#include "toolkit/UI/UIIncrementableCounter.h"
#include "toolkit/UI/UIIncrementableGauge.h"
#include "toolkit/UI/UIInputBlocker.h"
#include "toolkit/UI/UIMenuBase.h"
#include "toolkit/UI/UIMenusController.h"
#include "toolkit/UI/UIMoveToTarget.h"
#include "toolkit/UI/UINonDrawingGraphic.h"
#include "toolkit/UI/UIToggleOffGraphic.h"
#include "toolkit/UI/UITouchable.h"
#include "toolkit/core/AudioManager.h"
#include "toolkit/core/AwayAudioSwitch.h"
#include "toolkit/core/FpsCounter.h"
#include "toolkit/core/PauseController.h"
#include "toolkit/core/RatingConf.h"
#include "toolkit/core/RatingManager.h"
#include "toolkit/core/SFXInstance.h"
#include "toolkit/core/ScreenAutorotation.h"
#include "toolkit/core/VersionData.h"

namespace Toolkit {

// Keeps no "already done" flag, so a second call runs every line again; that this does no harm
// rests on RegisterPlatformTypes and Register accepting repeats.
void RegisterToolkitTypes() {
    // The engine's types go in before the first toolkit class, so a caller needs just this one
    // call for both sets.
    engine::RegisterPlatformTypes();
    // The attribute matters only if the list below is ever emptied; as it stands, each
    // registration uses r.
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // Pool and PreloadTemplate have no line because they are plain structs without RF_OBJECT.
    // PreloadTemplate values are reached through PoolsManager's Fields, and Pool is runtime-only.
    r.Register<Toolkit::Pooling::PoolsManager>();
    // Listed although its field list is empty: its mere presence on a template's root is what
    // makes InstantiateTemplate use a pool.
    r.Register<Toolkit::Pooling::PooledObject>();
    // Only the concrete spawner is listed; its base GenericTemplateSpawner is a class template,
    // not a single type that could be registered.
    r.Register<Toolkit::Pooling::TemplateSpawner>();
    r.Register<Toolkit::FX>();
    r.Register<Toolkit::FXCamAnimator>();
    r.Register<Toolkit::DelayedDestroy>();
    r.Register<Toolkit::FacingCamera>();
    r.Register<Toolkit::DisableOnStart>();
    r.Register<Toolkit::PlaceBetween>();
    r.Register<Toolkit::SortingLayer>();
    r.Register<Toolkit::UI::UIIncrementableGauge>();
    r.Register<Toolkit::UI::UIIncrementableCounter>();
    r.Register<Toolkit::UI::TextWrapper>();
    r.Register<Toolkit::UI::UIMenuBase>();
    r.Register<Toolkit::UI::UIMenusController>();
    r.Register<Toolkit::UI::UIMoveToTarget>();
    r.Register<Toolkit::UI::UIAlignToWorldPosition>();
    r.Register<Toolkit::UI::UIAlignToWorldTarget>();
    r.Register<Toolkit::UI::UIHoldButton>();
    r.Register<Toolkit::UI::UITouchable>();
    r.Register<Toolkit::UI::UINonDrawingGraphic>();
    r.Register<Toolkit::UI::UIToggleOffGraphic>();
    r.Register<Toolkit::UI::UIInputBlocker>();
    r.Register<Toolkit::UI::UIBestScorePanel>();
    r.Register<Toolkit::UI::UIDebugToggle>();
    r.Register<Toolkit::VersionData>();
    r.Register<Toolkit::AudioManager>();
    r.Register<Toolkit::SFXInstance>();
    r.Register<Toolkit::Ads::AdsController>();
    // This provider and the next are both registered unconditionally; the choice between them is
    // not made here.
    r.Register<Toolkit::Ads::FakeAdsProvider>();
    r.Register<Toolkit::Ads::SdkAdsProvider>();
    r.Register<Toolkit::Ads::UIFakeVideoAd>();
    r.Register<Toolkit::Localization::LocaleDef>();
    r.Register<Toolkit::Localization::LocalesList>();
    r.Register<Toolkit::Localization::LocalizationManager>();
    r.Register<Toolkit::Localization::LocalizedText>();
    r.Register<Toolkit::ABTests::ABCohortsDef>();
    r.Register<Toolkit::ABTests::ABFeaturesDef>();
    r.Register<Toolkit::ABTests::ToolkitABCohortProvider>();
    r.Register<Toolkit::ABTests::ABFeaturesController>();
    r.Register<Toolkit::RatingConf>();
    r.Register<Toolkit::RatingManager>();
    r.Register<Toolkit::ScreenAutorotation>();
    r.Register<Toolkit::PauseController>();
    r.Register<Toolkit::AwayAudioSwitch>();
    r.Register<Toolkit::FpsCounter>();
}

} // namespace Toolkit
