#pragma once
// A node holding menu items. It claims (and swallows) a touch only when the
// began lands on an item that is visible and enabled, not at scale 0 on
// either axis, in a visible menu whose ancestors are all visible. The
// pressed item fires on touch end if the touch is still on it; moving onto
// another item presses nothing. A menu that never saw the end of a touch it
// claimed resets its tracking at the next began.

#include <initializer_list>
#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItemImage.h"

namespace engine {

class EventListenerTouchOneByOne;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... I> static Menu* createWith(I*... items) { return create({items...}); }
    bool initWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void onEnter() override;
    void cleanup() override;

    bool isTracking() const { return _tracking; }
    MenuItem* getSelectedItem() const { return _selectedItem; }
    // The item a point (engine coordinates) would press, or null.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

    bool onTouchesBegan(Touch* touch, Event* event) override;
    void onTouchesMoved(Touch* touch, Event* event) override;
    void onTouchesEnded(Touch* touch, Event* event) override;

protected:
    Menu() = default;
    bool ancestorsVisible() const;
    void resetTracking();
    bool _enabled = true;
    bool _tracking = false;
    MenuItem* _selectedItem = nullptr;  // retained while tracking
    EventListenerTouchOneByOne* _listener = nullptr;  // retained
};

}  // namespace engine
