#include "settings/options_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vardel {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the settings
// type's own namespace and outside the unnamed one below. Without it, a failed comparison would
// not show the values by name.
void PrintTo(const SettingsValues& v, std::ostream* out) {
    *out << "speed " << v.playSpeed << " hint " << v.alwaysHint << " tray " << v.minimizeToTray << " top "
         << v.alwaysOnTop << " again " << v.alwaysPlayAgain << " time " << v.playTime << " sound "
         << v.playSoundOnStart2 << " file '" << v.soundFile << "' adventure " << v.adventure;
}

namespace {

// Starts from default settings and applies the change, so a case spells out just what differs from
// the defaults.
SettingsValues Settings(const std::function<void(SettingsValues&)>& change) {
    SettingsValues values;
    change(values);
    return values;
}

// Every value away from its default.
const SettingsValues kEdited = Settings([](SettingsValues& v) {
    // The values are assigned by position, so this list must follow the member order of
    // SettingsValues.
    v = {9, false, true, false, true, 2, true, "sounds\\go.wav", true};
});

// Speed and play time have expected values of their own because the form may replace them on
// opening; the other settings must come through unchanged.
struct OpeningCase {
    const char* name;
    SettingsValues settings;
    // Speeds 1 and 10 are kept, while 0 and 11 fall back to 2.
    int shownSpeed;
    // The selected list index. 0 and 6 are kept; 7 lies past the end and becomes -1, no selection.
    int shownPlayTime;
    bool soundControlsEnabled;
    bool playTimeListEnabled;
};

TEST(OptionsForm, OpensShowingTheSettings) {
    const OpeningCase cases[] = {
        {"defaults", {}, 2, 6, false, true},
        {"every value edited", kEdited, 9, 2, true, true},
        {"play again off, no limit", Settings([](SettingsValues& v) { v.alwaysPlayAgain = false; }), 2, 6, false,
         false},
        {"play again off under a time limit keeps the limit",
         Settings([](SettingsValues& v) { v.alwaysPlayAgain = false, v.playTime = 2; }), 2, 2, false, false},
        {"first play time", Settings([](SettingsValues& v) { v.playTime = 0; }), 2, 0, false, true},
        {"play time -1 selects nothing", Settings([](SettingsValues& v) { v.playTime = -1; }), 2, -1, false, true},
        {"play time 7 selects nothing", Settings([](SettingsValues& v) { v.playTime = 7; }), 2, -1, false, true},
        {"speed 1", Settings([](SettingsValues& v) { v.playSpeed = 1; }), 1, 6, false, true},
        {"speed 10", Settings([](SettingsValues& v) { v.playSpeed = 10; }), 10, 6, false, true},
        {"speed 0 shows 2", Settings([](SettingsValues& v) { v.playSpeed = 0; }), 2, 6, false, true},
        {"speed 11 shows 2", Settings([](SettingsValues& v) { v.playSpeed = 11; }), 2, 6, false, true},
    };
    for (const OpeningCase& c : cases) {
        const OptionsForm form(c.settings);
        // The expectation starts as a copy of the input with two fields replaced, so a form that
        // altered another setting on opening would fail here.
        SettingsValues shown = c.settings;
        shown.playSpeed = c.shownSpeed;
        shown.playTime = c.shownPlayTime;
        EXPECT_EQ(form.ValuesToSave(), shown) << c.name;
        EXPECT_EQ(form.SoundControlsEnabled(), c.soundControlsEnabled) << c.name;
        EXPECT_EQ(form.PlayTimeListEnabled(), c.playTimeListEnabled) << c.name;
    }
}

// A dialog driven by the user's hand: each change lands in the controls, an event (when
// the control has one) hands the controls to the form, and the controls then show the
// form again.
class Hand {
public:
    // Reads form_ while initialising shown_, which works because form_ is declared first.
    explicit Hand(const SettingsValues& settings) : form_(settings), shown_(form_.Fields()) {}

    void ClickAlwaysPlayAgain() {
        Event(&OptionsForm::AlwaysPlayAgainClicked, [](OptionsFields& f) { f.alwaysPlayAgain ^= true; });
    }
    void ClickPlaySound() {
        Event(&OptionsForm::PlaySoundClicked, [](OptionsFields& f) { f.playSoundOnStart ^= true; });
    }
    void ChoosePlayTime(int index) {
        Event(&OptionsForm::PlayTimeChosen, [=](OptionsFields& f) { f.playTime = index; });
    }
    // The slider has no handler of its own; the form's general Read takes the new position.
    void MoveSlider(int position) {
        Event(&OptionsForm::Read, [=](OptionsFields& f) { f.playSpeed = position; });
    }
    // The controls go along with the path, so changes the form has not yet read, such as a click
    // on always-on-top, survive the browse.
    void Browse(const std::string& path) {
        form_.SoundFileChosen(shown_, path);
        shown_ = form_.Fields();
    }
    // Nothing is handed to the form here, so changes still waiting in the controls are overwritten
    // by the defaults.
    void PressDefault() {
        form_.RestoreDefaults();
        shown_ = form_.Fields();
    }
    // Changes with no event of their own: the form learns of them at the next event.
    void ClickAlwaysOnTop() { shown_.alwaysOnTop ^= true; }
    void ClickAdventure(bool adventure) { shown_.adventure = adventure; }
    void TypeSoundFile(const std::string& text) { shown_.soundFile = text; }
    // OK reads the controls first.
    SettingsValues PressOk() {
        // Without this read, a change with no event, made just before OK, would be missing from
        // the saved values.
        form_.Read(shown_);
        return form_.ValuesToSave();
    }
    const OptionsForm& Form() const { return form_; }

private:
    // The order matters: the handler must see the changed controls, and the controls must then
    // take over what the handler decided. With play time 2, unchecking play again makes the form
    // select 6; without the last copy, the next event would hand the old 2 back.
    void Event(void (OptionsForm::*handler)(const OptionsFields&), const std::function<void(OptionsFields&)>& change) {
        change(shown_);
        (form_.*handler)(shown_);
        shown_ = form_.Fields();
    }

    OptionsForm form_;
    // What the dialog displays. It can be ahead of form_ until the next event or OK.
    OptionsFields shown_;
};

// The two enabled flags are expected after OK, not midway through the script.
struct ScriptCase {
    const char* name;
    SettingsValues settings;
    std::function<void(Hand&)> script;
    SettingsValues saved;
    bool soundControlsEnabled;
    bool playTimeListEnabled;
};

TEST(OptionsForm, UserScripts) {
    const SettingsValues limit4h = Settings([](SettingsValues& v) { v.playTime = 2; });
    const SettingsValues withSound = Settings([](SettingsValues& v) { v.playSoundOnStart2 = true; });
    const ScriptCase cases[] = {
        {"unchecking play again selects Never Stop and disables the list", limit4h,
         [](Hand& h) { h.ClickAlwaysPlayAgain(); }, Settings([](SettingsValues& v) { v.alwaysPlayAgain = false; }),
         false, false},
        {"checking it again enables the list and keeps Never Stop", limit4h,
         [](Hand& h) { h.ClickAlwaysPlayAgain(), h.ClickAlwaysPlayAgain(); }, {}, false, true},
        {"checking play again keeps a limit already selected",
         Settings([](SettingsValues& v) { v.alwaysPlayAgain = false, v.playTime = 3; }),
         [](Hand& h) { h.ClickAlwaysPlayAgain(); }, Settings([](SettingsValues& v) { v.playTime = 3; }), false, true},
        {"a play time chosen checks play again",
         Settings([](SettingsValues& v) { v.alwaysPlayAgain = false; }), [](Hand& h) { h.ChoosePlayTime(1); },
         Settings([](SettingsValues& v) { v.playTime = 1; }), false, true},
        {"unchecking play sound disables the sound controls", withSound, [](Hand& h) { h.ClickPlaySound(); }, {},
         false, true},
        {"checking play sound enables them", {}, [](Hand& h) { h.ClickPlaySound(); }, withSound, true, true},
        {"Default restores every control", kEdited, [](Hand& h) { h.PressDefault(); }, {}, false, true},
        {"Default after unchecking play again enables the list", limit4h,
         [](Hand& h) { h.ClickAlwaysPlayAgain(), h.PressDefault(); }, {}, false, true},
        {"Default drops changes not yet read", {},
         [](Hand& h) { h.ClickAlwaysOnTop(), h.ClickAdventure(true), h.TypeSoundFile("x.wav"), h.PressDefault(); },
         {}, false, true},
        {"slider at the far right saves 10", {}, [](Hand& h) { h.MoveSlider(10); },
         Settings([](SettingsValues& v) { v.playSpeed = 10; }), false, true},
        {"changes without events survive other events", withSound,
         [](Hand& h) {
             h.ClickAlwaysOnTop(), h.ClickAdventure(true), h.TypeSoundFile("typed.wav");
             // Choosing play time 4 leaves no trace: unchecking play again selects 6, and checking
             // it again keeps that. The expected values below therefore leave the play time at its
             // default. The two sound clicks cancel out.
             h.ChoosePlayTime(4), h.ClickPlaySound(), h.ClickPlaySound(), h.ClickAlwaysPlayAgain(),
                 h.ClickAlwaysPlayAgain();
         },
         Settings([](SettingsValues& v) {
             v.alwaysOnTop = false, v.adventure = true, v.soundFile = "typed.wav", v.playSoundOnStart2 = true;
         }),
         true, true},
        {"browse shows the chosen path", withSound,
         [](Hand& h) { h.ClickAlwaysOnTop(), h.Browse("C:\\Media\\ding.wav"); },
         Settings([](SettingsValues& v) {
             v.alwaysOnTop = false, v.playSoundOnStart2 = true, v.soundFile = "C:\\Media\\ding.wav";
         }),
         true, true},
        {"no play time selected saves -1", Settings([](SettingsValues& v) { v.playTime = 9; }), [](Hand&) {},
         Settings([](SettingsValues& v) { v.playTime = -1; }), false, true},
    };
    for (const ScriptCase& c : cases) {
        Hand hand(c.settings);
        c.script(hand);
        // PressOk makes the form read the controls, so the enabled states below belong to the
        // final contents.
        EXPECT_EQ(hand.PressOk(), c.saved) << c.name;
        EXPECT_EQ(hand.Form().SoundControlsEnabled(), c.soundControlsEnabled) << c.name;
        EXPECT_EQ(hand.Form().PlayTimeListEnabled(), c.playTimeListEnabled) << c.name;
    }
}

// An empty name gives nothing to play, a relative name is appended to the folder with its slashes
// untouched, and a path with a drive is used as it is.
TEST(OptionsForm, SoundTestPlaysTheShownFileBesideTheExecutable) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"", std::nullopt},
        {"Quorin.wav", "C:\\Vardel\\Quorin.wav"},
        {"sounds/go.wav", "C:\\Vardel\\sounds/go.wav"},
        {"D:\\Media\\go.wav", "D:\\Media\\go.wav"},
    };
    for (const auto& [typed, played] : cases) {
        OptionsForm form(SettingsValues{});
        OptionsFields shown = form.Fields();
        shown.soundFile = typed;
        // SoundToTest is given just the folder, so the typed name has to reach the form first.
        form.Read(shown);
        EXPECT_EQ(form.SoundToTest("C:\\Vardel\\"), played) << "'" << typed << "'";
    }
}

TEST(OptionsForm, SpeedCaption) {
    // The number is not padded to a fixed width: the caption for 10 is one character longer than
    // the one for 2.
    EXPECT_EQ(OptionsForm::SpeedCaption(2), "Play Speed        2  ");
    EXPECT_EQ(OptionsForm::SpeedCaption(10), "Play Speed        10  ");
}

}  // namespace
}  // namespace vardel
