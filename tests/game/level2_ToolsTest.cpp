// Level 2's tools one by one: where each rides, what a drop before the goal
// leaves, the task steps asked on every move, merged bursts, the ear-bud rub
// and the second syringe's points.

#include <algorithm>

#include "level2_Fixture.h"

namespace level2test {

using Level2Tools = Level2Test;

// A finger that puts no tool on any of its targets.
const Vec2 kNowhere(600, 250);

TEST_F(Level2Tools, EachToolAndItsProbeRideAtTheirOffsetsFromTheFinger) {
    enterAndPlay();
    struct Ride {
        int tool;
        Vec2 inUse;  // where the in-use picture goes, from the finger
        bool iconStays;
    };
    const Ride rides[] = {
        {SYRINGE, {0, 50}, false}, {LASER, {130, 0}, false}, {OINTMENT, {0, 100}, false},
        {REMOVER, {0, 0}, false},  {BUDS, {0, 0}, true},     {SYRINGE2, {0, 0}, false},
    };
    for (const Ride& ride : rides) {
        SCOPED_TRACE(ride.tool);
        playUpTo(ride.tool);
        pick(ride.tool);
        move(kNowhere);
        ASSERT_EQ(face->currentTool, ride.tool);
        EXPECT_TRUE(near(face->probe->getPosition(), kNowhere + probeOffset(ride.tool)));
        Sprite* sprites[6] = {face->syringe1Sprite, face->laserSprite, face->ointmentSprite,
                              face->removerSprite,  face->budSprite,   face->syringe2Sprite};
        Sprite* inUse = sprites[ride.tool - SYRINGE];
        EXPECT_TRUE(near(inUse->getPosition(), kNowhere + ride.inUse));
        EXPECT_EQ(icon(ride.tool)->isVisible(), ride.iconStays);
        if (ride.tool == SYRINGE2) {
            EXPECT_EQ(inUse->getTextureFileName(), "syringe_3.png");
        }
        if (ride.tool == LASER) {
            // However high the finger goes, the laser stops at 850 - 2.5 x 44.
            move({400, 1000});
            EXPECT_TRUE(near(face->laserSprite->getPosition(), Vec2(530, 740)));
            EXPECT_TRUE(near(face->probe->getPosition(), Vec2(265, 1100)));
        }
        up(kNowhere);
        EXPECT_TRUE(parked(face->probe));
        EXPECT_TRUE(parked(inUse));
        // Used the plain way by playUpTo on the next row.
        face->currentTool = 10000;
    }
}

TEST_F(Level2Tools, AToolLetGoBeforeItsGoalGoesBackAndKeepsItsCount) {
    // Each row: the tool, one target reached before the drop, then the rest.
    struct Row {
        int tool;
        std::function<void(Level2Test&)> partly;
        std::function<void(Level2Test&)> rest;
        int task;  // its flag, 0 for none
    };
    const Row rows[] = {
        {SYRINGE, [](Level2Test&) {},
         [](Level2Test& t) { t.useSyringe1(); }, 0},
        {LASER, [](Level2Test& t) { t.aim(LASER, kLaserSpots[1]); },
         [](Level2Test& t) { t.aim(LASER, kLaserSpots[0]); }, 2},
        {OINTMENT, [](Level2Test& t) { t.aim(OINTMENT, kOintmentSpots[0]); },
         [](Level2Test& t) { t.aim(OINTMENT, kOintmentSpots[1]); }, 3},
        {REMOVER, [](Level2Test& t) { t.aim(REMOVER, kPimples[1]); },
         [](Level2Test& t) {
             t.aim(REMOVER, kPimples[0]);
             t.aim(REMOVER, kPimples[2]);
         }, 4},
        {BUDS, [](Level2Test&) {},
         [](Level2Test& t) { t.useBuds(); }, 5},
        {SYRINGE2, [](Level2Test&) {},
         [](Level2Test& t) {
             for (int p = 0; p < 5; ++p) t.inject(p);
         }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        enterAndPlay();
        playUpTo(row.tool);
        const Vec2 handAt = face->pointerHand->getPosition();
        pick(row.tool);
        move(kNowhere);
        row.partly(*this);
        const int counts = face->laserHits + face->creamHits + face->pimplesRemoved;
        up(kNowhere);

        EXPECT_EQ(face->currentTool, 10000);
        EXPECT_TRUE(icon(row.tool)->isVisible());
        EXPECT_EQ(icon(row.tool)->getOpacity(), 255);
        EXPECT_TRUE(face->pointerHand->isVisible());
        EXPECT_EQ(face->pointerHand->getPositionX(), handAt.x);
        EXPECT_FALSE(cornerHintShown());
        EXPECT_TRUE(settingObj21->panelMenu->isVisible());
        EXPECT_TRUE(parked(face->hintLayer->roundHintSprite));
        for (Sprite* ring : face->targetRings) EXPECT_TRUE(parked(ring));
        EXPECT_EQ(face->laserHits + face->creamHits + face->pimplesRemoved, counts);
        if (row.tool == LASER) {
            EXPECT_NE(stopFrame(loopId("laser.mp3")), -1);
        }

        // Picked again, it goes on from there to its step.
        if (row.tool != SYRINGE && row.tool != BUDS && row.tool != SYRINGE2) {
            pick(row.tool);
            row.rest(*this);
            wait(0.6);
            up(kNowhere);
        } else {
            row.rest(*this);
        }
        stepFrames(90);
        if (row.task) {
            EXPECT_TRUE(Face_Finish_Tool[row.task]);
        } else {
            EXPECT_EQ(face->laserIcon->getOpacity(), 255);
        }

        director()->replaceScene(Scene::create());
        stepFrames(2);
        for (bool& f : Face_Finish_Tool) f = false;
        for (int64_t& f : flagFrame) f = -1;
    }
}

TEST_F(Level2Tools, AStepAskedOnEveryMoveAtItsGoalRunsOnceHalfASecondAfterIt) {
    enterAndPlay();
    struct Row {
        int tool;
        std::vector<Vec2> targets;
        int task;
    };
    const Row rows[] = {{LASER, {kLaserSpots[0], kLaserSpots[1]}, 2},
                        {OINTMENT, {kOintmentSpots[0], kOintmentSpots[1]}, 3},
                        {REMOVER, {kPimples[0], kPimples[1], kPimples[2]}, 4}};
    useSyringe1();
    int hops = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        pick(row.tool);
        for (const Vec2& t : row.targets) aim(row.tool, t);
        const int64_t goal = frame();
        // The finger stays on the last target, moving a little every frame.
        for (int i = 0; i < 40; ++i) aim(row.tool, row.targets.back() + Vec2(float(i % 3), 0));
        EXPECT_EQ(flagFrame[row.task], goal + 30);
        EXPECT_EQ(int(bursts(face->taskBoard).size()), ++hops);
        up(kNowhere);
        stepFrames(60);
        EXPECT_EQ(int(bursts(face->taskBoard).size()), hops);
    }
}

TEST_F(Level2Tools, LiftedWithinHalfASecondOfTheGoalTheStepStillFollows) {
    enterAndPlay();
    useSyringe1();
    pick(LASER);
    aim(LASER, kLaserSpots[0]);
    aim(LASER, kLaserSpots[1]);
    const int64_t goal = frame();
    up(fingerFor(LASER, kLaserSpots[1]));
    // Dropped: the icon is back at once, still full until the step.
    EXPECT_TRUE(face->laserIcon->isVisible());
    EXPECT_EQ(face->laserIcon->getOpacity(), 255);
    stepTo(goal + 30);
    EXPECT_EQ(flagFrame[2], goal + 30);
    EXPECT_EQ(face->laserIcon->getOpacity(), 100);
    EXPECT_EQ(face->ointmentIcon->getOpacity(), 255);
}

TEST_F(Level2Tools, TwoBurstsAskedWithinOneDelayShowAsOne) {
    enterAndPlay();
    useSyringe1();
    wait(0.6);  // past the syringe's own burst
    const size_t before = bursts(face->particleLayer).size();
    pick(LASER);
    aim(LASER, kLaserSpots[0]);
    const int64_t first = frame();
    aim(LASER, kLaserSpots[1]);
    stepTo(first + 40);
    // One burst, 0.3 s after the first hit, at the second spot.
    const std::vector<int64_t> heard = effectFrames("particle ToolComplete.mp3");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), first + 18), 1);
    EXPECT_EQ(heard.back(), first + 18);
    ASSERT_EQ(bursts(face->particleLayer).size(), before + 1);
    EXPECT_EQ(bursts(face->particleLayer).back()->getPosition(), kLaserSpots[1]);
}

TEST_F(Level2Tools, HitsFurtherApartThanTheDelayBurstEach) {
    enterAndPlay();
    useSyringe1();
    wait(0.6);  // past the syringe's own burst
    const size_t before = bursts(face->particleLayer).size();
    pick(LASER);
    aim(LASER, kLaserSpots[0]);
    const int64_t first = frame();
    wait(0.5);
    aim(LASER, kLaserSpots[1]);
    const int64_t second = frame();
    stepTo(second + 20);
    const std::vector<int64_t> heard = effectFrames("particle ToolComplete.mp3");
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], first + 18);
    EXPECT_EQ(heard.back(), second + 18);
    ASSERT_EQ(bursts(face->particleLayer).size(), before + 2);
    EXPECT_EQ(bursts(face->particleLayer)[before]->getPosition(), kLaserSpots[0]);
}

TEST_F(Level2Tools, ThePicksSoundsAndTheLasersLoop) {
    enterAndPlay();
    // A pick cuts the opening prompt off.
    pick(SYRINGE);
    EXPECT_EQ(stopFrame(lastId("TIME FOR THE FACIAL SURGERY.mp3")), frame());
    EXPECT_EQ(effectFrames("GIVE THE INJECTION .mp3"), std::vector<int64_t>{frame()});
    EXPECT_EQ(effectFrames("injection put on eye.mp3"), std::vector<int64_t>{frame()});
    up(kNowhere);
    useSyringe1();
    EXPECT_EQ(plays("GIVE THE INJECTION .mp3"), 1);
    // Every pick of the laser starts a loop of its own; a drop stops it.
    for (int n = 1; n <= 2; ++n) {
        pick(LASER);
        const unsigned loop = loopId("laser.mp3");
        EXPECT_NE(loop, 0u);
        EXPECT_EQ(int(std::count_if(sound->events().begin(), sound->events().end(),
                                    [](const auto& e) { return e.kind == Kind::PlayEffect && e.loop; })),
                  n);
        up(kNowhere);
        EXPECT_EQ(stopFrame(loop), frame());
    }
    EXPECT_EQ(plays("USE THE LASER .mp3"), 1);
    // One "laser.mp3" per hit beside the loop; the loop stops at the second.
    pick(LASER);
    aim(LASER, kLaserSpots[0]);
    EXPECT_EQ(effectFrames("laser.mp3").back(), frame());
    EXPECT_EQ(stopFrame(loopId("laser.mp3")), -1);
    aim(LASER, kLaserSpots[1]);
    EXPECT_EQ(stopFrame(loopId("laser.mp3")), frame());
    EXPECT_EQ(plays("laser.mp3"), 3 + 2);
}

TEST_F(Level2Tools, EachHitHidesItsRingAndTheRestComeBackAtTheNextPick) {
    enterAndPlay();
    useSyringe1();
    pick(LASER);
    EXPECT_EQ(face->targetRings[0]->getPosition(), kLaserSpots[0]);
    EXPECT_EQ(face->targetRings[1]->getPosition(), kLaserSpots[1]);
    aim(LASER, kLaserSpots[1]);
    EXPECT_FALSE(face->targetRings[1]->isVisible());
    EXPECT_TRUE(face->targetRings[0]->isVisible());
    up(kNowhere);
    pick(LASER);
    EXPECT_EQ(face->targetRings[0]->getPosition(), kLaserSpots[0]);
    EXPECT_FALSE(face->targetRings[1]->isVisible());
    aim(LASER, kLaserSpots[0]);
    stepFrames(31);
    // The step brings every ring back, parked.
    for (Sprite* ring : face->targetRings) {
        EXPECT_TRUE(ring->isVisible());
        EXPECT_TRUE(parked(ring));
    }
}

TEST_F(Level2Tools, DuringAnEarBudRubMovesAndTheLiftDoNothing) {
    enterAndPlay();
    playUpTo(BUDS);
    pick(BUDS);
    aim(BUDS, kPimples[0]);
    const int64_t hit = frame();
    EXPECT_EQ(face->currentTool, 1000);
    EXPECT_TRUE(face->budsIcon->isVisible());
    EXPECT_EQ(face->budSprite->getPositionX(), kPimples[0].x);
    EXPECT_EQ(effectFrames("buds rubbibg.mp3"), std::vector<int64_t>{hit});
    // Onto the second mark during the rub: nothing.
    aim(BUDS, kPimples[1]);
    up(fingerFor(BUDS, kPimples[1]));
    EXPECT_EQ(face->budsUsed, 1);
    EXPECT_EQ(face->budSpots[1]->getOpacity(), 255);
    EXPECT_FALSE(parked(face->budSprite));
    stepTo(hit + 36);
    EXPECT_TRUE(parked(face->budSprite));
    EXPECT_EQ(face->currentTool, 10000);
    EXPECT_EQ(face->syringe2Icon->getOpacity(), 100);
    EXPECT_EQ(face->budsIcon->getOpacity(), 255);
    // The mark's burst 0.5 s after the hit; the mark fades in 0.8 s.
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3").back(), hit + 30);
    stepTo(hit + 48);
    EXPECT_EQ(face->budSpots[0]->getOpacity(), 0);
    rub(1);
    EXPECT_EQ(face->syringe2Icon->getOpacity(), 100);
    EXPECT_FALSE(Face_Finish_Tool[5]);
    rub(2);
    EXPECT_TRUE(Face_Finish_Tool[5]);
    EXPECT_EQ(face->syringe2Icon->getOpacity(), 255);
    EXPECT_EQ(face->budsIcon->getOpacity(), 100);
}

TEST_F(Level2Tools, TheFirstSyringeTakesOneTapAndNoTick) {
    enterAndPlay();
    pick(SYRINGE);
    move({300, 300});
    move({500, 450});
    // Placed on the face: the ring over it, the icon still hidden.
    EXPECT_EQ(face->syringe1Sprite->getPosition(), Vec2(546, 550));
    EXPECT_EQ(face->hintLayer->roundHintSprite->getPosition(), Vec2(592, 627));
    EXPECT_GT(face->hintLayer->getLocalZOrder(), face->syringe1Sprite->getLocalZOrder());
    up({500, 450});
    EXPECT_FALSE(face->syringeIcon->isVisible());
    EXPECT_FALSE(face->pointerHand->isVisible());
    tap({560, 600});
    tap({560, 600});
    EXPECT_EQ(plays("injection.mp3"), 1);
    EXPECT_EQ(face->syringe1Sprite->getRotation(), 360.f);
    stepFrames(90);
    EXPECT_TRUE(parked(face->syringe1Sprite));
    tap({560, 600});
    EXPECT_EQ(plays("injection.mp3"), 1);
    for (bool flag : Face_Finish_Tool) EXPECT_FALSE(flag);
}

TEST_F(Level2Tools, EachInjectionBurstsAtItsPointAndThePlacedSyringeWaitsForItsStep) {
    enterAndPlay();
    playUpTo(SYRINGE2);
    const Vec2 burstAt[5] = {{337, 587}, {314, 509}, {387, 725}, {435, 582}, {427, 590}};
    for (int p : {4, 2, 1, 3, 0}) {
        SCOPED_TRACE(p);
        const size_t before = bursts(face->particleLayer).size();
        const int pains = plays("aw that was terrible it hurts .mp3");
        const int64_t tapped = inject(p, false);
        EXPECT_EQ(face->injectionPoint, p);
        EXPECT_EQ(plays("aw that was terrible it hurts .mp3"), pains + (p == 0 ? 1 : 0));
        // Taps on the placed syringe while its injection runs do nothing.
        tap(kPoints[p].tapAt);
        tap(kPoints[p].tapAt);
        stepTo(tapped + 54);
        ASSERT_EQ(bursts(face->particleLayer).size(), before + 1);
        EXPECT_EQ(bursts(face->particleLayer).back()->getPosition(), burstAt[p]);
        stepTo(tapped + 72);
        EXPECT_TRUE(parked(face->syringe2Sprite));
        EXPECT_TRUE(face->syringe2Icon->isVisible());
        // Only a new pick places it again.
        down(kNowhere);
        move(fingerFor(SYRINGE2, kPoints[(p + 1) % 5].ring));
        EXPECT_TRUE(parked(face->syringe2Sprite));
        up(kNowhere);
    }
    EXPECT_EQ(face->injectionCount, 5);
    EXPECT_EQ(plays("injection.mp3"), 1 + 5);
    EXPECT_TRUE(Face_Finish_Tool[1]);
}

TEST_F(Level2Tools, TheEyeSidesAreTestedBeforeTheCheeksAndEachPointOnce) {
    enterAndPlay();
    playUpTo(SYRINGE2);
    // The left eye side lies within the left cheek's picture: the eye wins
    // while it is open, the cheek once the eye is done.
    const Vec2 both(350, 600);
    ASSERT_TRUE(face->leftCheekSprite->getBoundingBox().containsPoint(both));
    pick(SYRINGE2);
    aim(SYRINGE2, both);
    EXPECT_EQ(face->injectionPoint, 0);
    up(fingerFor(SYRINGE2, both));
    tap(kPoints[0].tapAt);
    wait(1.3);
    pick(SYRINGE2);
    aim(SYRINGE2, both);
    EXPECT_EQ(face->injectionPoint, 1);
    up(fingerFor(SYRINGE2, both));
    tap(kPoints[1].tapAt);
    wait(1.3);
    // Both done: the same aim places nothing.
    pick(SYRINGE2);
    aim(SYRINGE2, both);
    EXPECT_EQ(face->currentTool, SYRINGE2);
    up(kNowhere);
}

}  // namespace level2test

namespace level2test {
namespace {

// A pick that its task step ends (the buds re-picked during their rub, the
// laser within the half second after its second hit) leaves no tool in the
// finger: HOME shows, the corner hint and the rings go.
class Level2PickEnds : public Level2Test {
protected:
    bool homeShown() const { return settingObj21->panelMenu->isVisible(); }
    bool cornerHintShown() const {
        for (Sprite* hint : face->cornerHints)
            if (hint->isVisible()) return true;
        return false;
    }
    bool ringsParked() const {
        for (Sprite* ring : face->targetRings)
            if (ring->getPosition() != Vec2(100000, 100000)) return false;
        return true;
    }
};

TEST_F(Level2PickEnds, ARepickThatTheTaskStepEndsGivesHomeBack) {
    struct Row {
        const char* name;
        int upTo;
        std::function<void(Level2PickEnds&)> repick;
    };
    const Row rows[] = {
        {"buds during the rub", BUDS,
         [](Level2PickEnds& t) {
             t.pick(BUDS);
             t.aim(BUDS, kPimples[0]);
             t.up(fingerFor(BUDS, kPimples[0]));
             t.pick(BUDS);
             t.wait(1.0);
             t.up(t.icon(BUDS)->getPosition());
         }},
        {"laser after its second hit", LASER,
         [](Level2PickEnds& t) {
             t.pick(LASER);
             t.aim(LASER, kLaserSpots[0]);
             t.aim(LASER, kLaserSpots[1]);
             t.up(fingerFor(LASER, kLaserSpots[1]));
             t.pick(LASER);
             t.wait(1.0);
             t.up(t.icon(LASER)->getPosition());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        enterAndPlay();
        playUpTo(row.upTo);
        row.repick(*this);
        wait(0.5);
        EXPECT_TRUE(homeShown());
        EXPECT_FALSE(cornerHintShown());
        EXPECT_TRUE(ringsParked());
        restart();
    }
}

}  // namespace
}  // namespace level2test
