#pragma once
// The main menu: the title pops in, the play button fades in, a satellite's laser lights the
// lamps in an endless show, and a privacy notice can be opened.

#include "engine/core/type_info.hpp"

namespace game {

class MainMenu : public eng::Behaviour {
  public:
    eng::ObjectRef privacyBtnCheck;
    /// The play button: its image, animator and button are used.
    eng::ObjectRef playBtn;

    static constexpr int kLamps = 19;

    void start() override;
    void update() override;

    void BtnsShow();
    void LaserShow();
    void Lazeroff();
    void AllLightOff();
    void AgainLaser();
    void Play();
    void Rate();
    void privacyBtn();
    void okBtn();

    static void describe(eng::TypeInfo<MainMenu>& t) {
        t.field("privacyBtnCheck", &MainMenu::privacyBtnCheck, eng::required)
            .field("playBtn", &MainMenu::playBtn, eng::required)
            .method<&MainMenu::BtnsShow>("BtnsShow")
            .method<&MainMenu::LaserShow>("LaserShow")
            .method<&MainMenu::Lazeroff>("Lazeroff")
            .method<&MainMenu::AllLightOff>("AllLightOff")
            .method<&MainMenu::AgainLaser>("AgainLaser")
            .method<&MainMenu::Play>("Play")
            .method<&MainMenu::Rate>("Rate")
            .method<&MainMenu::privacyBtn>("privacyBtn")
            .method<&MainMenu::okBtn>("okBtn");
    }

  private:
    eng::Routine BtnsClr();
    void set_privacy_notice(bool shown);
};

} // namespace game
