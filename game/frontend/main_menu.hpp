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
    // "Lazer" on purpose: a step name (frozen: docs/scene-files.md).
    void Lazeroff();
    void AllLightOff();
    void AgainLaser();
    void Play();
    void Rate();
    void privacyBtn();
    void okBtn();

    static void describe(eng::TypeInfo<MainMenu>& t);

  private:
    eng::Routine BtnsClr();
    void set_privacy_notice(bool shown);
};

} // namespace game
