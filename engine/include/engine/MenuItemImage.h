#pragma once
// Menu items. An image item shows its normal image, and its selected image
// while pressed; its callback receives the item (as the sender).

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class Sprite;

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create(const MenuCallback& callback = nullptr);
    bool initWithCallback(const MenuCallback& callback);

    void setCallback(const MenuCallback& callback) { _callback = callback; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }

    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    // Calls the callback with this item.
    virtual void activate();
    // The item's box in its parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem() = default;
    MenuCallback _callback;
    bool _enabled = true;
    bool _selected = false;
};

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const MenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const MenuCallback& callback);
    bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                        const std::string& disabledImage, const MenuCallback& callback);

    Sprite* getNormalImage() const { return _normal; }
    Sprite* getSelectedImage() const { return _selectedImage; }
    Sprite* getDisabledImage() const { return _disabled; }
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);

    void selected() override;
    void unselected() override;
    void setEnabledImage(bool enabled);

protected:
    MenuItemImage() = default;
    void updateImages();
    Sprite* _normal = nullptr;         // children
    Sprite* _selectedImage = nullptr;
    Sprite* _disabled = nullptr;
};

}  // namespace engine
