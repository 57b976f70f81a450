// The laser left lying on the eye after the finger was lifted well above
// it: the laser the player sees picks it up again.

#include "level1_Fixture.h"

namespace level1test {

TEST_F(Level1Test, TheLaserLyingOnTheEyeIsPickedUpWhereItShows) {
    startZoomedSceneAfterTasks(1);
    down({132, 0});
    glide({132, 0}, {171, 432}, 8);
    ASSERT_TRUE(view2->laserPlaced);
    // Up and away from the laser, then lifted: it stays on the eye.
    move({429, 800});
    up({429, 800});
    ASSERT_FALSE(view2->laserHeld);
    ASSERT_TRUE(view2->laserInUse->isVisible());
    const Rect lying = view2->laserInUse->getBoundingBox();
    const Vec2 onLaser(lying.getMidX(), lying.getMidY());
    ASSERT_FALSE(view2->laserIcon->getBoundingBox().containsPoint(onLaser));

    down(onLaser);
    EXPECT_TRUE(view2->laserHeld);
    for (float x : {440.f, 455.f, 470.f}) move({x, 494});
    up({470, 494});
    EXPECT_TRUE(Eye_Finish_Tool[6]);
    EXPECT_FALSE(playing("marker machine.mp3"));
    EXPECT_FALSE(view2->laserInUse->isVisible());
    EXPECT_EQ(view2->creamTube->getOpacity(), 255);
}

}  // namespace level1test
