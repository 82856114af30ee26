#pragma once
// A consent dialog: accept or decline personalised ads (either way the ads start), with a
// privacy text panel of its own.

#include "engine/core/type_info.hpp"

namespace game {

// "Concent" is spelt so on purpose: scene files name the type (frozen: docs/scene-files.md).
class ConcentAndPolicy : public eng::Behaviour {
  public:
    eng::ObjectRef consentPanel;
    eng::ObjectRef privacyPanel;

    void start() override;
    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

    static void describe(eng::TypeInfo<ConcentAndPolicy>& t) {
        t.field("consentPanel", &ConcentAndPolicy::consentPanel, eng::required)
            .field("privacyPanel", &ConcentAndPolicy::privacyPanel, eng::required)
            .method<&ConcentAndPolicy::Accept>("Accept")
            .method<&ConcentAndPolicy::Decline>("Decline")
            .method<&ConcentAndPolicy::ShowPrivacy>("ShowPrivacy")
            .method<&ConcentAndPolicy::PrivacyOkay>("PrivacyOkay");
    }

  private:
    void choose(int consent);
};

} // namespace game
