// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

namespace vexlo {

class DialogWindows;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;

// The clock's dialogs, each made the first time it is asked for and kept
// until the end: a clock that opens none shows its face sooner and holds
// none of their widgets.
class ClockDialogs {
public:
    // The clock window outlives the dialogs; its DialogWindows places them.
    ClockDialogs(TForm1& clock, DialogWindows& placement);
    ~ClockDialogs();
    ClockDialogs(const ClockDialogs&) = delete;
    ClockDialogs& operator=(const ClockDialogs&) = delete;

    TForm2& form2();
    TForm3& form3();
    TForm4& form4();
    TForm5& form5();
    TForm6& form6();
    TForm7& form7();
    TForm8& form8();

private:
    // Made the way every dialog is: fixed, placed near the clock, polished
    // when first shown.
    template <class Form>
    Form& made(std::unique_ptr<Form>& form, bool placesItself);

    TForm1& clock_;
    DialogWindows& placement_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<TForm7> form7_;
    std::unique_ptr<TForm8> form8_;
};

} // namespace vexlo
