#pragma once
// The splash: the studio logo plays, then the main menu loads in the background.

#include "engine/core/type_info.hpp"

namespace game {

class SplashScript : public eng::Behaviour {
  public:
    eng::ObjectRef companyLogo;

    void start() override;
    static void describe(eng::TypeInfo<SplashScript>& t) {
        t.field("companyLogo", &SplashScript::companyLogo, eng::required);
    }

  private:
    eng::Routine GoToMainScene();
};

} // namespace game
