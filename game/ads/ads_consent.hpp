#pragma once
// The menu's first-run policy panel: accepting the privacy policy stores the agreement and
// the choice about personalised ads (Accept consents, the other choice does not) and starts
// the ads; on later runs the panel hides itself and the ads start once a process.

#include "engine/core/type_info.hpp"

namespace game {

class AdsConsent : public eng::Behaviour {
  public:
    /// Ads have not been started from the menu in this process.
    static inline bool isFirstTime = true;

    void awake() override;
    void start() override;
    void StartPolicyBtnClicked();
    void StartPolicyNpaBtnClicked();
    void VisitPolicy();
    void ShowBanner();

    static void describe(eng::TypeInfo<AdsConsent>& t);

  private:
    eng::Routine Setting();
    /// Stores the policy's acceptance with "ConsentSet" = `consent` and starts the ads.
    void accept_policy(int consent);
    void enable_privacy_button();
};

} // namespace game
