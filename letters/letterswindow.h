// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"

class Button;
class Edit;
class Label;
class Memo;
class SpeedButton;

namespace letters {

// The letters window: the teacher types a word into the model zone, the child
// rebuilds it in the answer zone with the character keys.
class LettersWindow : public Form {
public:
    explicit LettersWindow(Platform& platform);

    // What the keys, the boxes and the window do.
    void typeCharacter(Button& key);
    void checkWord();
    void eraseLast();
    void eraseSelection();
    void newWord();
    void printAnswer();
    void togglePrinting();
    void toggleScrollBar();
    void showInfo();
    void hideInfo();

    // The controls, for the tests that look at the window from outside; the
    // handlers use the members.
    Edit* answer() const { return answer_; }
    Edit* model() const { return model_; }
    Edit* hint() const { return hint_; }
    Edit* printSwitch() const { return printSwitch_; }
    Label* printSwitchLabel() const { return printSwitchLabel_; }
    Memo* printSheet() const { return printSheet_; }
    Memo* infoPanel() const { return infoPanel_; }
    Button* infoButton() const { return infoButton_; }
    Button* hideInfoButton() const { return hideInfoButton_; }
    Button* eraseKey() const { return eraseKey_; }
    SpeedButton* eraseSelectionKey() const { return eraseSelectionKey_; }
    SpeedButton* newWordKey() const { return newWordKey_; }

private:
    struct Layout;

    Edit* answer_ = nullptr;
    Edit* model_ = nullptr;
    Edit* hint_ = nullptr;
    Edit* printSwitch_ = nullptr;
    Label* printSwitchLabel_ = nullptr;
    Memo* printSheet_ = nullptr;
    Memo* infoPanel_ = nullptr;
    Button* infoButton_ = nullptr;
    Button* hideInfoButton_ = nullptr;
    // The grey key.
    Button* eraseKey_ = nullptr;
    // The blue key.
    SpeedButton* eraseSelectionKey_ = nullptr;
    // The white key.
    SpeedButton* newWordKey_ = nullptr;
};

} // namespace letters
