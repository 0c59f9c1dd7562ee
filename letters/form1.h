#pragma once

#include "form.h"

class Button;
class Edit;
class Label;
class Memo;
class SpeedButton;

// The character keys, by button number: each appends its caption to the answer.
#define MOTAMO_CHARACTER_KEYS(X)                                                                   \
    X(1)                                                                                           \
    X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18)  \
        X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(28) X(29) X(30) X(31)

// The letters window: the teacher types a word into the model zone, the child
// rebuilds it in the answer zone with the character keys.
class TForm1 : public Form {
public:
    explicit TForm1(Platform& platform);
    ~TForm1() override;

#define MOTAMO_DECLARE_KEY(n) void Button##n##Click(Control* sender);
    MOTAMO_CHARACTER_KEYS(MOTAMO_DECLARE_KEY)
#undef MOTAMO_DECLARE_KEY
    void Edit1Change(Control* sender);
    void Button34Click(Control* sender);
    void SpeedButton1Click(Control* sender);
    void SpeedButton2Click(Control* sender);
    void Button33Click(Control* sender);
    void Button27Click(Control* sender);
    void Button32Click(Control* sender);
    void Edit4DblClick(Control* sender);
    void FormDblClick(Control* sender);

    Edit* Edit1 = nullptr;               // answer zone
    Edit* Edit2 = nullptr;               // model zone
    Edit* Edit3 = nullptr;               // hint box
    Edit* Edit4 = nullptr;               // printing switch
    Memo* Memo1 = nullptr;               // print sheet
    Memo* Memo2 = nullptr;               // info panel
    Button* Button27 = nullptr;          // hide button
    Button* Button32 = nullptr;          // print job's button
    Button* Button33 = nullptr;          // info button
    Button* Button34 = nullptr;          // grey key
    SpeedButton* SpeedButton1 = nullptr; // white key
    SpeedButton* SpeedButton2 = nullptr; // blue key
    Label* Label1 = nullptr;

private:
    void addCharacter(const Button& key);
};
