#pragma once
// What the shared layers take from the application shell and the engine, in
// one place.

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"

#include "App/GoogleAnalytics.h"
#include "App/Globals.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"
#include "platform/SceneScaling.h"
#include "platform/TransitionRoundFade.h"

namespace layers {

using scenes::meanDesignFactor;
using scenes::playEffectOnce;
using scenes::setInputEnabled;

inline engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace layers
