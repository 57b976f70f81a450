#pragma once
// Every action in one include.
#include "engine/Action.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/FrameAnimationAction.h"
