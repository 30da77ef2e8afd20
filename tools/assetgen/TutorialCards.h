#pragma once

namespace assetgen {

// The tutorial's six cards. A card is loaded while the screen is undimmed and shows at the next
// dimming, so each is written for the step it shows at, not the one that loads it.
struct TutorialCard {
    const char* file;
    int shownAtStep;  // the tutorial step whose dimming first shows it
    const char* title;
    const char* body;
};

inline constexpr TutorialCard kTutorialCards[] = {
    {"help_1.png", 1, "Welcome!",
     "This is your coin farm.\nFactories make coins\nthat land on the field."},
    {"help_2.png", 3, "Your money",
     "The board the arrow shows\ncounts your money.\nNext, open the shop\nand buy a factory."},
    {"help_3.png", 10, "Your first factory!",
     "It makes coins every\n3 seconds. Now watch\na fever: production\nsix times as fast!"},
    {"help_4.png", 12, "Coins piled up",
     "The fever is over and\ncoins lie on the field.\nSwipe over them\nto collect them all."},
    {"help_5.png", 14, "Field cleared!",
     "Every coin you swiped\nwent into your money.\nSpend it on factories."},
    {"help_6.png", 15, "Well done", "Keep the farm growing\nand travel to new farms.\nHave fun!"},
};

}  // namespace assetgen
