/*
 * Turns a touch into a press on one of a menu's items. The menu registers a swallowing touch
 * listener when it enters, picks the topmost item under the finger, and highlights it as long as
 * the finger is over it. Lifting the finger on the same item runs that item's callback. The picked
 * item is retained from the press until tracking is reset, so it may be removed from the menu in
 * between.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace engine {

// --- items -----------------------------------------------------------------

MenuItem* MenuItem::create(const MenuCallback& callback) {
    auto* item = new MenuItem;
    item->initWithCallback(callback);
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may remove this item or give it a new callback, so the item is retained and a
    // copy of the callback is run.
    retain();
    auto callback = _callback;
    callback(this);
    release();
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const MenuCallback& callback) {
    return create(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const MenuCallback& callback) {
    auto* item = new MenuItemImage;
    item->initWithImages(normalImage, selectedImage, disabledImage, callback);
    item->autorelease();
    return item;
}

namespace {
Sprite* imageSprite(const std::string& file) {
    Sprite* s = Sprite::create(file);
    // Anchored at its lower left corner, the image covers exactly the item's own content area.
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(Vec2(0, 0));
    return s;
}
}  // namespace

bool MenuItemImage::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                   const std::string& disabledImage, const MenuCallback& callback) {
    initWithCallback(callback);
    if (normalImage.empty()) log("MenuItemImage: empty normal image name");
    _normal = imageSprite(normalImage);
    addChild(_normal);
    if (!selectedImage.empty()) {
        _selectedImage = imageSprite(selectedImage);
        addChild(_selectedImage);
    }
    if (!disabledImage.empty()) {
        _disabled = imageSprite(disabledImage);
        addChild(_disabled);
    }
    // The normal image alone sets the size, and with it the area that reacts to touches; the other
    // images do not change it.
    setContentSize(_normal->getContentSize());
    updateImages();
    return true;
}

void MenuItemImage::setNormalImage(const std::string& file) {
    _normal->setTexture(file);
    setContentSize(_normal->getContentSize());
}

// The sprite is made on first use, and later calls only swap its texture. The refresh is needed
// because a new sprite could otherwise show on top of the normal one.
void MenuItemImage::setSelectedImage(const std::string& file) {
    if (!_selectedImage) {
        _selectedImage = imageSprite(file);
        addChild(_selectedImage);
    } else {
        _selectedImage->setTexture(file);
    }
    updateImages();
}

// Exactly one image is shown: disabled wins over selected, and selected over normal. A state
// without an image of its own falls back to normal, so a disabled item with only a normal and a
// selected image still shows something.
void MenuItemImage::updateImages() {
    bool showSelected = _selected && _selectedImage;
    bool showDisabled = !_enabled && _disabled;
    _normal->setVisible(!showSelected && !showDisabled);
    if (_selectedImage) _selectedImage->setVisible(showSelected && !showDisabled);
    if (_disabled) _disabled->setVisible(showDisabled);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabledImage(bool enabled) {
    // The state has to change first, since updateImages reads it.
    setEnabled(enabled);
    updateImages();
}

// --- menu ------------------------------------------------------------------

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu;
    m->initWithArray(items);
    m->autorelease();
    return m;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    for (MenuItem* item : items) {
        if (!item) {
            log("Menu: null item skipped");
            continue;
        }
        addChild(item);
    }
    return true;
}

// Runs before the Node destructor, so the listener can still reach its node when it is
// unregistered. Removal drops the dispatcher's reference, and the release after it drops the
// menu's own.
Menu::~Menu() {
    if (_selectedItem) _selectedItem->release();
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

void Menu::onEnter() {
    Layer::onEnter();
    // The listener object is made once and reused. cleanup takes away its registration but not the
    // object, so a menu that enters again registers the same listener.
    if (!_listener) {
        _listener = EventListenerTouchOneByOne::create();
        _listener->retain();
        _listener->setSwallowTouches(true);
        _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchesBegan(t, e); };
        _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchesMoved(t, e); };
        _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchesEnded(t, e); };
    }
    // After an exit without cleanup the listener is still registered, and adding it again would
    // only log a complaint.
    if (!_listener->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Menu::cleanup() {
    resetTracking();
    Layer::cleanup();
}

// The dispatcher also offers touches to nodes that are not drawn, so the menu looks up the whole
// parent chain itself; one hidden ancestor is enough to refuse the touch.
bool Menu::ancestorsVisible() const {
    for (const Node* p = this; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    AffineTransform toWorld = getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.f) return nullptr;  // squashed flat: nothing to press
    Vec2 local = toWorld.inverse().apply(worldPoint);
    // Children are stored in draw order, so going backwards finds the topmost of two overlapping
    // items. Hidden or disabled items are passed over and let the one below be hit.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->getScaleX() == 0.f || item->getScaleY() == 0.f) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::resetTracking() {
    _tracking = false;
    if (_selectedItem) {
        MenuItem* item = _selectedItem;
        // Cleared before unselected runs, so code called from there finds the menu idle. The
        // release matches the retain made when the press began.
        _selectedItem = nullptr;
        item->unselected();
        item->release();
    }
}

// Returning true claims the touch and, through swallowing, keeps it from listeners behind. A press
// that hits no item returns false and passes on to them.
bool Menu::onTouchesBegan(Touch* touch, Event*) {
    // A press whose end never came (input went off meanwhile) is forgotten.
    if (_tracking) resetTracking();
    if (!_enabled || !ancestorsVisible()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    item->retain();
    _selectedItem = item;
    _tracking = true;
    item->selected();
    return true;
}

// Sliding off only removes the highlight; the item stays tracked, so sliding back selects it
// again. Sliding onto a different item never selects that one.
void Menu::onTouchesMoved(Touch* touch, Event*) {
    if (!_tracking || !_selectedItem) return;
    bool on = itemForTouch(touch->getLocation()) == _selectedItem;
    if (on && !_selectedItem->isSelected())
        _selectedItem->selected();
    else if (!on && _selectedItem->isSelected())
        _selectedItem->unselected();
}

void Menu::onTouchesEnded(Touch* touch, Event*) {
    if (!_tracking || !_selectedItem) return;
    MenuItem* item = _selectedItem;
    // resetTracking gives up the menu's reference, so the item needs another one to last until
    // activate is done.
    item->retain();
    bool on = _enabled && ancestorsVisible() && itemForTouch(touch->getLocation()) == item;
    resetTracking();
    // The callback may drop the last outside reference to the menu. Tracking has been reset by
    // then, so it may also begin a new press or clean the menu up.
    retain();
    if (on) item->activate();
    item->release();
    release();
}

}  // namespace engine
