#pragma once
// The news intro: the music pauses for the news flash, the headline is typed letter by letter,
// the presenter's lips move while she speaks, and when the news sound ends the music returns
// and the next button fades in. Its press runs the loading curtain, asks for the full-screen
// ad and loads the boarding in the background.

#include "engine/core/type_info.hpp"

#include <string>

namespace game {

class News : public eng::Behaviour {
  public:
    /// The loading curtain is running.
    bool isOk = false;
    /// The curtain that covers the scene, and its bar (a sprite whose size is set).
    eng::ObjectRef Fill;
    eng::ObjectRef bar;
    /// The end of the news sound has not been handled yet.
    bool StopSound = false;
    /// The headline to type.
    std::string MyAutoType =
        "A Big Step Towards The Future! Astronauts going to Construct the city in Space.";

    void awake() override;
    void start() override;
    void update() override;

    void NextScene();

    static void describe(eng::TypeInfo<News>& t);

  private:
    eng::Routine TextShow();
    eng::Routine SpeakAnim();
};

} // namespace game
