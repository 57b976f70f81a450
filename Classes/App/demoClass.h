#pragma once
// Static calls from the game into the host application. A method the host
// does not offer is skipped silently; the game goes on as if it was made.

class demoClass {
public:
    demoClass() = delete;

    // Hands the title screen's back key to the host.
    static void getInstance();
    static void TavPromotion_ShowMoreButton();
    static void TavPromotion_HideMoreButton();
    // true: "mainScreenTrue", false: "mainScreenFalse".
    static void TavPromotion_ShowHomeScreenPopup(bool allow);
    static void ShowFullScreenAd();
    // Nothing to do on this platform.
    static void LoadTavPromotion();
    static void Initialize_AdmobBanner();

    // Squeezes the running scene to ScalePixels / 100 of its height about
    // its top edge (main thread).
    static void ScaleMyView_Global();
};
