#include "Layers/LevelEntry.h"

#include "Level1/phase1Eyeview1.h"
#include "Level2/Phase2_Face.h"
#include "Level3/Phase3_Lips1.h"
#include "Level4/Phase4_Nose1.h"
#include "Level5/PimpleView.h"
#include "Level6/phase2_Handview.h"
#include "Level7/Phase7EyeBrow.h"
#include "Level8/Phase8HipSurgery.h"
#include "Level9/Phase9EyeSurgery.h"

namespace layers {

engine::Scene* createFirstSceneOfLevel(int level) {
    switch (level) {
        case 1: return phase1Eyeview1::scene();
        case 2: return Phase2_Face::scene();
        case 3: return Phase3_Lips1::scene();
        case 4: return Phase4_Nose1::scene();
        case 5: return PimpleView::createScene();
        case 6: return phase2_Handview::createScene();
        case 7: return Phase7EyeBrow::createScene();
        case 8: return Phase8HipSurgery::createScene();
        case 9: return Phase9EyeSurgery::createScene();
        default: return nullptr;
    }
}

}  // namespace layers
