/*
 * Builds a scene that exercises the engine's sprites, actions, labels and input. init loads the
 * sprite sheets first, because the coins look their frames up by name, and then adds the parts
 * from back to front. The button's callback and the scheduled bar drain work through the pointers
 * init stores, while the edit box reports typing back to the scene as its delegate. Where a
 * picture or frame is missing, the helpers draw a substitute, so the scene also works without the
 * content pack.
 */
#include "DemoScene.h"

#include "engine/base/Create.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/Jump.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "engine/scene/TextLabel.h"

using namespace engine;

namespace {

// The pack's picture, or a plain coloured stand-in of about its size when there is no pack.
Texture* picture(const std::string& name, int width, int height, Color4B color) {
    if (FileUtils::getInstance().isFileExist(name))
        return TextureCache::getInstance().addImage(name);
    // A substitute is made once per name and then found in the cache, so a later call's size and
    // colour have no effect. This matters for "demo_coin", which is asked for again on every press
    // of the button.
    if (Texture* made = TextureCache::getInstance().textureForKey(name))
        return made;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    Texture* t = Texture::createWithSurface(s);
    SDL_FreeSurface(s);
    TextureCache::getInstance().addTexture(name, t);
    return t;
}

Sprite* frameOr(const std::string& frame, Texture* fallback) {
    if (SpriteFrame* f = SpriteFrameCache::getInstance().findSpriteFrame(frame)) {
        return Sprite::createWithSpriteFrame(f);
    }
    return Sprite::createWithTexture(fallback);
}

// The score digits of the pack, or the same cells ('.', '/', '0' … '9') drawn from a font.
AtlasLabel* numberLabel(const std::string& text) {
    constexpr int kCellW = 26, kCellH = 42;
    if (FileUtils::getInstance().isFileExist("count_number_game.png")) {
        return AtlasLabel::create(text, "count_number_game.png", kCellW, kCellH, '.');
    }
    // The order has to follow the character codes from '.', as in the pack's picture, because the
    // label is told only the first character. The twelve cells make an atlas of 312 x 42 pixels.
    const std::string cells = "./0123456789";
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, kCellW * static_cast<int>(cells.size()),
                                                        kCellH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(atlas, nullptr, 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        TextLabel* glyph = TextLabel::create(cells.substr(i, 1), "Arial", 34);
        // A character that yields no texture leaves its cell transparent, and the others keep
        // their places.
        if (!glyph->getTexture())
            continue;
        SDL_Surface* g = glyph->getTexture()->getSurface();
        // Centres the glyph in its cell: an 18 x 38 picture of '2', which is cell 4, goes to x = 4
        // * 26 + 4 = 108 and y = 2. A glyph larger than the cell gets a negative margin and
        // reaches over the cell's edges.
        SDL_Rect at{static_cast<int>(i) * kCellW + (kCellW - g->w) / 2, (kCellH - g->h) / 2, g->w,
                    g->h};
        SDL_BlitSurface(g, nullptr, atlas, &at);
    }
    Texture* t = Texture::createWithSurface(atlas);
    SDL_FreeSurface(atlas);
    return AtlasLabel::createWithTexture(text, t, kCellW, kCellH, '.');
}

}  // namespace

DemoScene* DemoScene::create() {
    auto* scene = new DemoScene();
    if (!scene->init()) {
        // Deleted directly, since the scene is handed to autorelease only after init has
        // succeeded.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool DemoScene::init() {
    if (!Scene::init())
        return false;
    auto& frames = SpriteFrameCache::getInstance();
    // The coin sheet stands for the whole pack here: the second sheet is loaded on the strength of
    // the same check.
    if (FileUtils::getInstance().isFileExist("sheet_coin.plist")) {
        frames.addSpriteFramesWithFile("sheet_coin.plist", "sheet_coin.png");
        frames.addSpriteFramesWithFile("sheet_lukeylot.plist", "sheet_lukeylot.png");
    }
    const Size size = Director::getInstance().getVisibleSize();
    const float w = size.width, h = size.height;

    Sprite* background = Sprite::createWithTexture(picture("bg.png", 640, 1136, {40, 90, 60, 255}));
    background->setPosition(w / 2, h / 2);
    addChild(background, -10);
    // A half-transparent black layer one step above the background dims it, while everything added
    // at the default order stays bright.
    addChild(LayerColor::create(Color4B{0, 0, 0, 110}), -9);

    TextLabel* title = TextLabel::create("Plumvale engine demo", "Arial", 40);
    title->setPosition(w / 2, h - 60);
    addChild(title);
    TextLabel* hint =
        TextLabel::create("press the button, drag the list, type a number", "Arial", 22);
    hint->setPosition(w / 2, h - 105);
    hint->setColor(Color3B{255, 230, 150});
    addChild(hint);

    // counter_ and bar_ must exist before the button can be pressed, because pressed() uses both
    // without a check.
    counter_ = numberLabel("0");
    counter_->setAnchorPoint(Vec2(0.5f, 0.5f));
    counter_->setScale(1.5f);
    counter_->setPosition(w / 2, h * 0.80f);
    addChild(counter_);

    coinLayer_ = Node::create();
    addChild(coinLayer_, 5);
    addCoins(h * 0.66f);

    bar_ = ProgressBar::create(
        Sprite::createWithTexture(picture("fever.png", 212, 30, {255, 90, 40, 255})));
    bar_->setMidpoint(Vec2(0, 1));
    bar_->setBarChangeRate(Vec2(1, 0));
    bar_->setPercentage(100);
    bar_->setPosition(w / 2, h * 0.56f);
    addChild(bar_);
    schedule([this](float dt) { drainBar(dt); }, 0, "drain");

    addButton(h * 0.47f);
    addEditBox(h * 0.36f);
    addScrollList();
    return true;
}

void DemoScene::addCoins(float y) {
    const char* landed[] = {"yen_1s.png", "yen_10s.png", "yen_100s.png", "yen_1000s.png",
                            "gold_s.png"};
    Texture* disc = picture("demo_coin", 48, 48, {230, 190, 60, 255});
    Node* row = Node::create();
    // With the sheet loaded the coins hang in a batch on the first frame's texture; otherwise a
    // plain node holds the substitute discs. Both serve as the parent in the loop below.
    if (SpriteFrame* first = SpriteFrameCache::getInstance().findSpriteFrame(landed[0])) {
        row = SpriteBatch::createWithTexture(first->getTexture());
    }
    addChild(row);
    for (int i = 0; i < 5; ++i) {
        Sprite* coin = frameOr(landed[i], disc);
        // Five coins 100 apart from 120 to 520, so the row is centred on a design width of 640.
        coin->setPosition(120 + 100 * static_cast<float>(i), y);
        // The two delays add up to 0.75 s for every coin, which with the 0.6 s jump makes each
        // round 1.35 s. The coins therefore start 0.15 s apart and keep that spacing on every
        // repeat: the last one waits 0.6 s, jumps, then waits 0.15 s.
        coin->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.15f * static_cast<float>(i)),
                             JumpBy::create(0.6f, Vec2(0, 0), 50, 1),
                             DelayTime::create(0.75f - 0.15f * static_cast<float>(i)))));
        row->addChild(coin);
    }

    // The dark matter coin turning through its ten frames.
    std::vector<SpriteFrame*> turning;
    for (int i = 0; i < 10; ++i) {
        SpriteFrame* f = SpriteFrameCache::getInstance().findSpriteFrame(
            "dark_matter_" + std::to_string(i) + ".png");
        // Missing frames are left out of the animation, and with none at all the coin is not
        // added.
        if (f)
            turning.push_back(f);
    }
    if (!turning.empty()) {
        Sprite* dark = Sprite::createWithSpriteFrame(turning.front());
        dark->setScale(0.25f);
        dark->setPosition(560, y + 110);
        dark->runAction(RepeatForever::create(Animate::create(Animation::create(turning, 0.1f))));
        addChild(dark);
    }
}

void DemoScene::addButton(float y) {
    Texture* look = picture("btn_shop.png", 100, 100, {70, 140, 230, 255});
    // Both states share one texture, so the pressed one is told apart by its 6% stretch and grey
    // tint.
    Sprite* normal = Sprite::createWithTexture(look);
    Sprite* down = Sprite::createWithTexture(look);
    down->setScaleY(1.06f);
    down->setColor(Color3B{200, 200, 200});
    // The callback captures a bare this, so the button must not be used after the scene is gone.
    MenuItemSprite* button = MenuItemSprite::create(normal, down, [this](Node*) { pressed(); });
    Menu* menu = Menu::create(button);
    menu->setPosition(Director::getInstance().getVisibleSize().width / 2, y);
    addChild(menu);
}

void DemoScene::pressed() {
    ++presses_;
    counter_->setString(std::to_string(presses_));
    bar_->setPercentage(100);
    // Throw a coin from the button to one of a few places, where it fades away.
    const Size size = Director::getInstance().getVisibleSize();
    Sprite* coin = frameOr("yen_500.png", picture("demo_coin", 48, 48, {230, 190, 60, 255}));
    // The same fraction of the height that init passes to addButton; change the two together, or
    // the coin starts away from the button.
    coin->setPosition(size.width / 2, size.height * 0.47f);
    // Spreads the landing places over 80 to 559 without a random source: presses 1 to 4 land at
    // 217, 354, 491 and 148.
    const float x = 80 + static_cast<float>((presses_ * 137) % 480);
    // Removal comes last in the sequence, once the coin has faded, so spent coins do not pile up
    // in coinLayer_.
    coin->runAction(Sequence::create(JumpTo::create(0.5f, Vec2(x, size.height * 0.60f), 120, 1),
                                     FadeOut::create(0.6f),
                                     CallFuncN::create([](Node* n) { n->removeFromParent(); })));
    coinLayer_->addChild(coin);
}

void DemoScene::drainBar(float dt) {
    // Twenty points a second, whatever the frame rate: a full bar is empty after 5 seconds unless
    // a press refills it.
    bar_->setPercentage(bar_->getPercentage() - 20 * dt);
}

void DemoScene::addEditBox(float y) {
    EditBox* box = EditBox::create(Size(340, 70), "bg_a_lot_money_dummy.png");
    box->setPosition(Director::getInstance().getVisibleSize().width / 2, y);
    box->setFontName("Arial");
    box->setFontSize(27);
    box->setFontColor(Color3B::white());
    box->setPlaceHolder("tap, type a number");
    box->setMaxLength(23);
    box->setInputMode(EditBoxInputMode::Decimal);
    box->setReturnType(EditBoxReturnType::Done);
    // The scene receives the box's events from here on. Its handlers write to echo_ without a
    // check, so that label has to be created before any typing arrives.
    box->setDelegate(this);
    addChild(box);
    echo_ = TextLabel::create("", "Arial", 22);
    echo_->setPosition(box->getPositionX(), y - 60);
    addChild(echo_);
}

void DemoScene::textChanged(EditBox*, const std::string& text) {
    echo_->setString("typed " + text);
}

void DemoScene::editingReturn(EditBox* box) {
    // This event brings no text of its own, so it is read from the box.
    echo_->setString("entered " + box->getText());
}

void DemoScene::addScrollList() {
    const float rowHeight = 56, width = 420;
    const int rows = 12;
    Node* list = Node::create();
    // The twelve rows of 56 make a list 672 high, more than the view's 250, so there is something
    // to scroll.
    list->setContentSize(Size(width, rowHeight * rows));
    for (int i = 0; i < rows; ++i) {
        const uint8_t shade = i % 2 ? 70 : 100;
        LayerColor* row = LayerColor::create(Color4B{shade, shade, 140, 230}, width, rowHeight);
        // Positions count upwards from the bottom, so the index is turned round: row 0, labelled
        // 1, sits at 616 and the last row at 0.
        row->setPosition(0, rowHeight * static_cast<float>(rows - 1 - i));
        AtlasLabel* number = numberLabel(std::to_string(i + 1));
        // Anchored at the left edge, so that one-digit and two-digit numbers start at the same x.
        number->setAnchorPoint(Vec2(0, 0.5f));
        number->setPosition(20, rowHeight / 2);
        row->addChild(number);
        list->addChild(row);
    }
    const Size view(width, 250);
    ScrollView* scroll = ScrollView::create(view, list);
    scroll->setDirection(ScrollView::Direction::Vertical);
    scroll->setContentSize(list->getContentSize());
    // Opens the list at its top: 250 - 672 = -422 shifts the content down until the top of the
    // first row meets the top of the view. An offset of 0 would show the last rows instead.
    scroll->setContentOffset(Vec2(0, view.height - list->getContentSize().height));
    scroll->setPosition((Director::getInstance().getVisibleSize().width - width) / 2, 60);
    addChild(scroll);
}
