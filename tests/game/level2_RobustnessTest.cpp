// No dead ends in level 2: after any number of stray touches, drags and
// lifts, in any order and at any speed, the level can still be played to
// its end from wherever it was left.

#include <random>

#include "level2_Fixture.h"

namespace level2test {

class Level2Robustness : public Level2Test {
public:
    // A random gesture anywhere but on HOME, NEXT and the board's button:
    // often starting on an icon, a few moves, a hold, a lift.
    void strayGesture(std::mt19937& random) {
        std::uniform_real_distribution<float> x(0, 768), y(-120, 1150), hold(0, 0.8f);
        std::uniform_int_distribution<int> moves(0, 6), tool(SYRINGE, SYRINGE2), coin(0, 1);
        auto anywhere = [&] {
            for (;;) {
                const Vec2 p(x(random), y(random));
                const bool corner = p.y > 1000 && (p.x < 160 || p.x > 630);
                const bool board = p.x < 150 && p.y > 590 && p.y < 760;
                if (!corner && !board) return p;
            }
        };
        Vec2 at = coin(random) ? icon(tool(random))->getPosition() : anywhere();
        down(at);
        for (int i = moves(random); i > 0; --i) {
            at = anywhere();
            move(at);
            if (coin(random)) wait(hold(random) / 4);
        }
        wait(hold(random));
        up(at);
    }

    bool levelDone() const { return settingObj21->nextItem->getActionByTag(PULSE_ACTION_TAG) != nullptr; }

    // Plays on from whatever state the level is in: the placed syringe is
    // tapped, else the one icon at full opacity is used on what is left.
    void playToTheEnd() {
        for (int round = 0; round < 60 && !levelDone(); ++round) {
            if (face->taskBoard->boardPopupOpen && !face->taskBoard->levelCompleted) {
                press(face->taskBoard->boardCloseItem);
                continue;
            }
            if (!parked(face->syringe1Sprite) && face->syringe1Sprite->getRotation() == 0.f &&
                face->syringe1Sprite->getPositionX() < 768) {
                tap(face->syringe1Sprite->getPosition() + Vec2(0, 40));
                wait(1.6);
                continue;
            }
            if (!parked(face->syringe2Sprite) && face->syringe1Sprite->getOpacity() == 255 &&
                face->currentTool != SYRINGE2) {
                tap(face->syringe2Sprite->getPosition() + Vec2(0, 40));
                wait(1.3);
                continue;
            }
            int next = 0;
            for (int t = SYRINGE; t <= SYRINGE2; ++t) {
                const Sprite* i = icon(t);
                if (i->getOpacity() == 255 && i->isVisible() && i->getPositionX() > 0 && i->getPositionX() < 768)
                    next = t;
            }
            if (next) useOn(next);
            else wait(0.2);
        }
        wait(4.0);
    }

    // One pick of `tool`, aimed at what it still has to treat.
    void useOn(int tool) {
        pick(tool);
        switch (tool) {
            case SYRINGE:
                move({300, 300});
                move({500, 450});
                break;
            case LASER:
                for (int i = 0; i < 2; ++i)
                    if (face->laserSpots[i]->getOpacity() == 255) aim(LASER, kLaserSpots[i]);
                wait(0.6);
                break;
            case OINTMENT:
                for (int j = 0; j < 2; ++j)
                    if (face->ointmentSpots[j]->getOpacity() == 255) aim(OINTMENT, kOintmentSpots[j]);
                wait(0.6);
                break;
            case REMOVER:
                for (int k = 0; k < 3; ++k)
                    if (face->pimpleSprites[k]->getScale() == 1.f) aim(REMOVER, kPimples[k]);
                wait(0.6);
                break;
            case BUDS:
                for (int l = 0; l < 3; ++l) {
                    if (face->budSpots[l]->getOpacity() != 255) continue;
                    aim(BUDS, kPimples[l]);
                    break;
                }
                wait(0.7);
                break;
            case SYRINGE2: {
                const bool open[5] = {
                    !parked(face->pointMarkers[0]), face->leftCheekSprite->getOpacity() == 255,
                    face->foreheadSprite->getOpacity() == 255, face->rightCheekSprite->getOpacity() == 255,
                    !parked(face->pointMarkers[4])};
                for (int p : {2, 4, 0, 1, 3}) {
                    if (!open[p]) continue;
                    move({720, kPoints[p].ring.y + 30});
                    aim(SYRINGE2, kPoints[p].ring);
                    break;
                }
                break;
            }
            default: break;
        }
        up(face->touchPoint);
        wait(0.1);
    }
};

TEST_F(Level2Robustness, StrayTouchesNeverLeaveTheLevelStuck) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        enterAndPlay();
        // Strays between the tasks, at every stage of the level.
        std::uniform_int_distribution<int> strays(0, 8);
        for (int step = 0; step < 20 && !levelDone(); ++step) {
            for (int i = strays(random); i > 0; --i) strayGesture(random);
            if (face->currentTool >= SYRINGE && face->currentTool <= SYRINGE2) continue;
            int next = 0;
            for (int t = SYRINGE; t <= SYRINGE2; ++t)
                if (icon(t)->getOpacity() == 255 && icon(t)->isVisible()) next = t;
            if (next && parked(face->syringe1Sprite) && parked(face->syringe2Sprite)) useOn(next);
        }
        playToTheEnd();
        ASSERT_TRUE(levelDone());
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(Face_Finish_Tool[k]) << k;
        EXPECT_EQ(face->injectionCount, 5);
        // NEXT still leads on.
        wait(2.5);
        press(settingObj21->nextItem);
        EXPECT_EQ(whichLevel, 3);
        whichLevel = 2;
        for (bool& f : Face_Finish_Tool) f = false;
        director()->replaceScene(Scene::create());
        stepFrames(2);
    }
}

}  // namespace level2test
