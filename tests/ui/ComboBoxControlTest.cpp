// ComboBoxControl on a real drop-down combo box: the status code and result of
// every operation, the prefix rule of the duplicate test, the length limits,
// and Attach to a missing control. Runs under Wine.
#include <gtest/gtest.h>

#include <string>

#include "core/JobSettings.h"
#include "tests/support/TestText.h"
#include "ui/ComboBoxControl.h"

namespace {

// Each test gets a real combo box inside a parent window and binds combo_ to it by this id. After
// an operation it compares two views: what the object reports in its result, status and itemCount,
// and what the box answers when asked directly by window message. Attach is left to the tests,
// since binding is itself under test and the other operations depend on it.
constexpr int kBoxId = 1005;

class ComboBoxControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created without WS_VISIBLE, so no window appears during the run.
        parent_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, parent_);
        // For a child window the menu argument carries the control id, by which GetDlgItem finds
        // the box. The style has no CBS_SORT, so items keep the order in which they were added.
        HWND box = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0, 0,
                                   100, 100, parent_, reinterpret_cast<HMENU>(kBoxId), nullptr, nullptr);
        ASSERT_NE(nullptr, box);
    }
    // Destroys the box too, as it is a child of this window.
    void TearDown() override { DestroyWindow(parent_); }

    // Looks the box up through the parent, not through combo_, so the checks still work when the
    // object is unbound.
    HWND Box() const { return GetDlgItem(parent_, kBoxId); }
    LRESULT Count() const { return SendMessageA(Box(), CB_GETCOUNT, 0, 0); }
    LRESULT CurrentSelection() const { return SendMessageA(Box(), CB_GETCURSEL, 0, 0); }

    HWND parent_ = nullptr;
    // The framework builds a new fixture object for each test, so no binding carries over.
    ComboBoxControl combo_ = {};
};

TEST_F(ComboBoxControlTest, AttachBindsOrReportsAMissingControl) {
    EXPECT_EQ(1, combo_.Attach(parent_, kBoxId));
    EXPECT_EQ(kComboAttached, combo_.status);
    EXPECT_EQ(kBoxId, combo_.controlId);
    EXPECT_EQ(Box(), combo_.window);
    // Leaves one item in the box and a count in the object, so the checks after the failed Attach
    // can show that the count is cleared and the box is untouched.
    combo_.AddUnique("A");

    // A new Attach clears the object first, so nothing of the earlier binding stays.
    EXPECT_EQ(0, combo_.Attach(parent_, 4711));
    EXPECT_EQ(kComboNoControl, combo_.status);
    EXPECT_EQ(0, combo_.controlId);
    EXPECT_EQ(0, combo_.itemCount);
    EXPECT_EQ(nullptr, combo_.window);
    EXPECT_EQ(0, combo_.AddUnique("B"));
    EXPECT_EQ(kComboUnbound, combo_.status);
    EXPECT_EQ(1, Count()) << "the unbound object must not touch the box";
    // No window answers, so nothing is found: not the false hit at index 0 a null window would give.
    EXPECT_EQ(-1, combo_.Find("A"));
    EXPECT_EQ(kComboNotFound, combo_.status);
    EXPECT_EQ(0, combo_.Select(0));
    EXPECT_EQ(kComboSelectFailed, combo_.status);
}

TEST_F(ComboBoxControlTest, AddUniqueRefusesEmptyLongAndPrefixTexts) {
    ASSERT_EQ(1, combo_.Attach(parent_, kBoxId));
    struct Case {
        std::string text;
        int32_t result;
        int32_t status;
        int32_t itemCount;  // afterwards
        const char* why;
    };
    // The rows share one box and run in order, so each itemCount builds on the rows before it:
    // "ABCDE" makes it 2, the 255-byte text 3 and the last row 4. Moving or removing a row changes
    // what later ones meet.
    const Case cases[] = {
        {"ABCD", 1, kComboAdded, 1, "first text"},
        {"ABCD", 0, kComboDuplicate, 1, "the same text again"},
        {"ABC", 0, kComboDuplicate, 1, "an item begins with it"},
        {"abc", 0, kComboDuplicate, 1, "the prefix test ignores case"},
        {"ABCDE", 1, kComboAdded, 2, "it begins with an item, but no item begins with it"},
        {"", 0, kComboEmptyText, 2, "empty"},
        {std::string(255, 'x'), 1, kComboAdded, 3, "255 bytes"},
        {std::string(256, 'y'), 0, kComboAddFailed, 3, "256 bytes pass the own test, CB_ADDSTRING's copy refuses"},
        {std::string(257, 'z'), 0, kComboTextTooLong, 3, "257 bytes"},
        {std::string(300, 'z'), 0, kComboTextTooLong, 3, "300 bytes"},
        {std::string(400, 'z'), 0, kComboTextTooLong, 3, "judged by its first 300 bytes"},
        {"通常", 1, kComboAdded, 4, "code page 932"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LRESULT before = Count();
        EXPECT_EQ(c.result, combo_.AddUnique(c.text.c_str()));
        EXPECT_EQ(c.status, combo_.status);
        EXPECT_EQ(c.itemCount, combo_.itemCount);
        // The result is 1 or 0, so it is also the number of items by which the box must have
        // grown.
        EXPECT_EQ(before + c.result, Count());
        EXPECT_EQ(0, CurrentSelection()) << "item 0 stays the selection";
    }
    // Every item carries the box's own id as its data.
    for (int i = 0; i < Count(); ++i) EXPECT_EQ(kBoxId, SendMessageA(Box(), CB_GETITEMDATA, i, 0)) << i;
}

TEST_F(ComboBoxControlTest, FillsTheLoadLevelsAsTheDialogsDo) {
    ASSERT_EQ(1, combo_.Attach(parent_, kBoxId));
    // A result of 1 for each label also shows that no label is the beginning of one added before
    // it.
    for (const LoadChoice& load : LoadLevel) EXPECT_EQ(1, combo_.AddUnique(load.label)) << ToUtf8(load.label);
    EXPECT_EQ(5, combo_.itemCount);
    EXPECT_EQ(kComboAdded, combo_.status);
    EXPECT_EQ(0, CurrentSelection());
    // Items stand in the order of the table, so the default level is expected at index 2, the
    // third item.
    int32_t normal = combo_.Find(LoadLevel[kDefaultLoadIndex].label);
    EXPECT_EQ(2, normal);
    EXPECT_EQ(kComboFound, combo_.status);
    EXPECT_EQ(1, combo_.Select(normal));
    EXPECT_EQ(2, combo_.GetSelection());
}

TEST_F(ComboBoxControlTest, FindSelectAndGetSelectionReportTheirOutcome) {
    ASSERT_EQ(1, combo_.Attach(parent_, kBoxId));
    combo_.AddUnique("720KByte");
    combo_.AddUnique("1.2MByte");

    // Find matches by prefix as well: "1.2" is enough to reach "1.2MByte" at index 1.
    EXPECT_EQ(1, combo_.Find("1.2"));
    EXPECT_EQ(kComboFound, combo_.status);
    EXPECT_EQ(-1, combo_.Find("5MByte"));
    EXPECT_EQ(kComboNotFound, combo_.status);

    EXPECT_EQ(1, combo_.Select(1));
    EXPECT_EQ(kComboSelected, combo_.status);
    EXPECT_EQ(1, combo_.GetSelection());
    EXPECT_EQ(kComboHasSelection, combo_.status);

    // Two items give the valid indexes 0 and 1, so 2 is the first one outside.
    EXPECT_EQ(0, combo_.Select(2)) << "past the end";
    EXPECT_EQ(kComboSelectFailed, combo_.status);
    // CB_SETCURSEL returns CB_ERR for -1 even though it does clear the selection, so a failure
    // status here does not mean that nothing changed.
    EXPECT_EQ(0, combo_.Select(-1));
    EXPECT_EQ(kComboSelectFailed, combo_.status);
    EXPECT_EQ(-1, CurrentSelection()) << "Select(-1) clears the selection";
    // Only the status tells "no selection" from "item 0".
    EXPECT_EQ(0, combo_.GetSelection());
    EXPECT_EQ(kComboNoSelection, combo_.status);
    // The counterpart with item 0 really selected: GetSelection returns 0 as before, and only the
    // status differs.
    ASSERT_EQ(1, combo_.Select(0));
    EXPECT_EQ(0, combo_.GetSelection());
    EXPECT_EQ(kComboHasSelection, combo_.status);
}

TEST_F(ComboBoxControlTest, ItemTextAndDataOperations) {
    ASSERT_EQ(1, combo_.Attach(parent_, kBoxId));
    EXPECT_EQ(1, combo_.AddItemText("A"));
    EXPECT_EQ(kComboAdded, combo_.status);
    EXPECT_EQ(1, combo_.AddItemText("A")) << "no duplicate test";
    EXPECT_EQ(0, combo_.itemCount) << "only AddUnique counts";

    // A marker value: if either refusal below wrote a status, it would be gone.
    combo_.status = 4242;
    EXPECT_EQ(0, combo_.AddItemText(nullptr));
    EXPECT_EQ(0, combo_.AddItemText(std::string(256, 'q').c_str()));
    EXPECT_EQ(4242, combo_.status) << "these refusals leave the status alone";
    EXPECT_EQ(2, Count());

    // Index 1 is the second "A"; with two items in the box, index 5 does not exist.
    EXPECT_EQ(1, combo_.SetItemData(1, 77));
    EXPECT_EQ(kComboDataSet, combo_.status);
    EXPECT_EQ(77, SendMessageA(Box(), CB_GETITEMDATA, 1, 0));
    EXPECT_EQ(0, combo_.SetItemData(5, 77));
    EXPECT_EQ(kComboDataFailed, combo_.status);
}

TEST_F(ComboBoxControlTest, EnableReturnsWhetherTheBoxWasDisabled) {
    ASSERT_EQ(1, combo_.Attach(parent_, kBoxId));
    combo_.status = 4242;
    // The box starts enabled, so this call returns 0 although it succeeds; the next one meets a
    // disabled box and returns non-zero. The result tells the earlier state, not success.
    EXPECT_EQ(0, combo_.Enable(0));
    EXPECT_FALSE(IsWindowEnabled(Box()));
    EXPECT_NE(0, combo_.Enable(1));
    EXPECT_TRUE(IsWindowEnabled(Box()));
    EXPECT_EQ(4242, combo_.status);
}

}  // namespace
