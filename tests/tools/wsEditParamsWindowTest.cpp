// The parameter window driven headless: rows per type, their places in dialog units, the slot
// limit, scrolling, read back, and the notices to the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/wsUiBackend.h"
#include "tools/wsEditParamsWindow.h"

namespace {

// Keeps the message numbers in the order they come and drops the other arguments, so a test can
// check both which notice was sent and that none was sent twice.
struct Notices : wsMessageHandler {
    std::vector<uint32_t> got;
    void handleMessage(wsWindowHandle, uint32_t message, uintptr_t, intptr_t) override { got.push_back(message); }
};

// Installs the scripted backend for one scope. Declare it before the window in a test, so that it
// is destroyed after the window and the backend is still there when the window goes.
struct ScriptedUi {
    wsScriptedUi ui;
    ScriptedUi() { wsUiBackend::install(&ui); }
    ~ScriptedUi() { wsUiBackend::install(nullptr); }
};

enBrokerValue value(const char* name, int32_t type) {
    enBrokerValue v;
    v.setKey(enName(name));
    // Each element has its own number, so an edit that shows or writes the wrong element is
    // noticed. The vectors take the first two, three or four of them.
    const float f[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    switch (type) {
        case EN_BT_BOOL: v.setBool(true); break;
        case EN_BT_FLOAT: v.setFloat(1.5f); break;
        case EN_BT_INT: v.setInt(7); break;
        case EN_BT_MATRIX: v.setMatrix(f); break;
        case EN_BT_STRING: v.setString(enString("text")); break;
        case EN_BT_VEC4: v.setVec4(f); break;
        case EN_BT_VEC3: v.setVec3(f); break;
        case EN_BT_VEC2: v.setVec2(f); break;
        case EN_BT_NAME: v.setName(enName("n")); break;
        case EN_BT_STRINGLIST: v.setStringList(new enStringList{enString("a")}); break;
        case EN_BT_FILENAME: v.setFileName(enName("f")); break;
        // A type without a case, such as EN_BT_EMPTY, keeps its key but no value; the test of the
        // value list uses that for a record that gets no row.
        default: break;
    }
    return v;
}

TEST(wsEditParamsWindow, RowsTakeTheirTypesControlsAndPlacesInDialogUnits) {
    ScriptedUi s;
    // The places are written as multiples of these pixel steps. An edit at 21 * u starts at 168,
    // one step right of the label, which is 20 * u = 160 wide.
    const int u = 8, v = 4;  // headless base units 8 by 16
    struct Row {
        int32_t type;
        int controls;
        int height;  // what y grows by
        std::string firstEdit;
        // The last two numbers are a width and a height, not a right and bottom edge: 9 * u = 72
        // would lie left of the start at 168.
        wsRect firstEditRect;
    };
    const Row rows[] = {
        {EN_BT_BOOL, 1, 6 * v, "", {21 * u, 0, 20 * u, 8 * v}},
        {EN_BT_FLOAT, 2, 8 * v, "1.50000", {21 * u, 0, 9 * u, 6 * v}},
        {EN_BT_INT, 2, 8 * v, "7", {21 * u, 0, 9 * u, 6 * v}},
        {EN_BT_MATRIX, 17, 32 * v, "1.00000", {21 * u, 0, 9 * u, 6 * v}},
        {EN_BT_STRING, 2, 8 * v, "text", {21 * u, 0, 38 * u, 6 * v}},
        {EN_BT_VEC4, 5, 8 * v, "1.00000", {21 * u, 0, 9 * u, 6 * v}},
        {EN_BT_VEC3, 4, 8 * v, "1.00000", {21 * u, 0, 9 * u, 6 * v}},
        {EN_BT_VEC2, 3, 8 * v, "1.00000", {21 * u, 0, 9 * u, 6 * v}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        std::vector<enBrokerValue> values;
        values.push_back(value("Row", r.type));
        wsEditParamsWindow w;
        w.setUp();
        w.setValues(&values, nullptr);
        // The answer is queued before run(), which takes it from the script to close the window.
        // The controls are then inspected after the window has closed.
        s.ui.dialogButtons.push_back(wsEditParamsWindow::kCancel);
        EXPECT_EQ(w.run(), 0);
        EXPECT_EQ(w.controlsUsed(), r.controls);
        EXPECT_EQ(w.contentWidth(), 40 * u);
        // The content is the height of the rows plus 16. A matrix takes four lines of 8 * v, so
        // 128 + 16 = 144; a bool takes 24 + 16 = 40.
        EXPECT_EQ(w.contentHeight(), r.height + 16);
        // A bool is a single check box at index 0. The other types put their label at 0 and their
        // first edit at 1.
        const int edit = r.type == EN_BT_BOOL ? 0 : 1;
        EXPECT_EQ(w.frame().item(edit)->rect, r.firstEditRect);
        if (r.type != EN_BT_BOOL) {
            EXPECT_EQ(w.frame().item(edit)->text, r.firstEdit);
            EXPECT_EQ(w.frame().item(0)->text, "Row");
            EXPECT_EQ(w.frame().item(0)->rect, (wsRect{0, 0, 20 * u, 8 * v}));
        } else {
            EXPECT_EQ(w.frame().item(0)->check, 1);
        }
        if (r.type == EN_BT_MATRIX) {
            EXPECT_EQ(w.frame().item(16)->rect, (wsRect{21 * u + 33 * u, 24 * v, 9 * u, 6 * v}));  // line 4, edit 4
            EXPECT_EQ(w.frame().item(16)->text, "16.00000");
        }
    }
}

TEST(wsEditParamsWindow, OpeningSizesTheDialogAndPlacesItsButtons) {
    ScriptedUi s;
    std::vector<enBrokerValue> values;
    wsEditParamsWindow w;
    w.setUp();
    // An empty list and no message handler are both accepted: the window still opens, lays out its
    // buttons and closes.
    w.setValues(&values, nullptr);
    s.ui.dialogButtons.push_back(wsEditParamsWindow::kOk);
    w.run();
    EXPECT_EQ(w.dialog().title(), "Edit Parameters");
    EXPECT_EQ(w.dialog().width(), 566);
    EXPECT_EQ(w.dialog().height(), 364);
    EXPECT_EQ(w.dialog().item(1)->rect.left, 16);
    EXPECT_EQ(w.dialog().item(1)->rect.top, 312);
    EXPECT_EQ(w.dialog().item(2)->rect.left, 110);
    EXPECT_FALSE(w.frameOpen());
}

TEST(wsEditParamsWindow, EdgeCasesOfTheValueList) {
    ScriptedUi s;
    struct Case {
        const char* what;
        std::vector<int32_t> types;
        int controls;
        int rows;
    };
    // The limit is strict: a row is built only if the controls used so far plus its own stay below
    // 500. A row that does not fit is passed over and the next one is tried, so 29 matrices, the
    // vector and one bool make 31 rows.
    std::vector<int32_t> crowded(29, EN_BT_MATRIX);  // 29 x 17 = 493 controls
    crowded.push_back(EN_BT_MATRIX);                  // 493 + 17 would pass the limit: skipped
    crowded.push_back(EN_BT_VEC4);                    // 493 + 5 = 498 < 500: built
    crowded.push_back(EN_BT_BOOL);                    // 498 + 1 = 499 < 500: built
    crowded.push_back(EN_BT_BOOL);                    // 499 + 1 = 500: skipped
    const Case cases[] = {
        {"an empty vector: an empty window", {}, 0, 0},
        {"names, lists and records show no rows", {EN_BT_NAME, EN_BT_STRINGLIST, EN_BT_FILENAME, EN_BT_EMPTY}, 0, 0},
        {"a matrix near the end is skipped, a later small row still built", crowded, 499, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<enBrokerValue> values;
        for (int32_t t : c.types) values.push_back(value("V", t));
        wsEditParamsWindow w;
        w.setUp();
        w.setValues(&values, nullptr);
        s.ui.dialogButtons.push_back(wsEditParamsWindow::kCancel);
        w.run();
        EXPECT_EQ(w.controlsUsed(), c.controls);
        EXPECT_EQ(w.rowsBuilt(), c.rows);
        if (c.types.empty()) {
            EXPECT_EQ(w.contentHeight(), 16);
            // Code 3 is a page step in the Windows scroll messages. It would move the position by
            // 100 if there were something to scroll.
            w.scroll(WS_MSG_VSCROLL, 3, 0);  // the client area is larger: both bars stay at 0
            w.scroll(WS_MSG_HSCROLL, 3, 0);
            EXPECT_EQ(w.verticalPosition(), 0);
            EXPECT_EQ(w.horizontalPosition(), 0);
        }
    }
}

TEST(wsEditParamsWindow, OkReadsBackEveryRowCancelChangesNothing) {
    ScriptedUi s;
    std::vector<enBrokerValue> values;
    values.push_back(value("B", EN_BT_BOOL));
    values.push_back(value("F", EN_BT_FLOAT));
    values.push_back(value("I", EN_BT_INT));
    values.push_back(value("S", EN_BT_STRING));
    values.push_back(value("V2", EN_BT_VEC2));
    wsEditParamsWindow w;
    w.setUp();
    Notices notices;
    w.setValues(&values, &notices);

    // Cancel with typed values: nothing changes, WM_USER + 10 is sent.
    s.ui.controlValues.push_back({1, std::string("9.25"), std::nullopt});
    s.ui.dialogButtons.push_back(wsEditParamsWindow::kCancel);
    w.run();
    EXPECT_FLOAT_EQ(values[1].getFloat(), 1.5f);
    ASSERT_EQ(notices.got.size(), 1u);
    EXPECT_EQ(notices.got[0], WS_MSG_USER + 10);
    s.ui.controlValues.clear();

    // Ok: the bool, a float, an unparsable int (keeps 7), an empty string, one vector element.
    s.ui.controlValues.push_back({0, std::nullopt, 0});
    s.ui.controlValues.push_back({2, std::string("9.25"), std::nullopt});
    s.ui.controlValues.push_back({4, std::string("abc"), std::nullopt});
    s.ui.controlValues.push_back({6, std::string(""), std::nullopt});
    s.ui.controlValues.push_back({9, std::string("-3"), std::nullopt});
    s.ui.dialogButtons.push_back(wsEditParamsWindow::kOk);
    w.run();
    // The window runs twice with the same handler, so the count covers both runs: one notice for
    // Cancel, then one for Ok.
    ASSERT_EQ(notices.got.size(), 2u);
    EXPECT_EQ(notices.got[1], WS_MSG_USER + 11);
    EXPECT_FALSE(values[0].getBool());
    EXPECT_FLOAT_EQ(values[1].getFloat(), 9.25f);
    EXPECT_EQ(values[2].getInt(), 7);
    // An emptied edit has to leave an empty string in the value, not a value without a string. The
    // pointer is checked first because the next line reads through it.
    ASSERT_NE(values[3].getString(), nullptr);
    EXPECT_STREQ(values[3].getString()->c_str(), "");
    EXPECT_FLOAT_EQ(values[4].getVec2()[0], 1.0f);
    EXPECT_FLOAT_EQ(values[4].getVec2()[1], -3.0f);
}

TEST(wsEditParamsWindow, ReadBackStopsAtTheLastRowBuilt) {
    ScriptedUi s;
    std::vector<enBrokerValue> values;
    for (int i = 0; i < 30; ++i) values.push_back(value("M", EN_BT_MATRIX));  // the 30th gets no row
    values.push_back(value("late", EN_BT_INT));                               // 493 + 2 < 500: a row
    values.push_back(value("last", EN_BT_FLOAT));                             // 495 + 2 < 500: a row
    wsEditParamsWindow w;
    w.setUp();
    w.setValues(&values, nullptr);
    // The 29 matrices use ids 0 to 492, so "late" has its label at 493 and its edit at 494. If
    // read back counted the skipped matrix as well, this text would land in the wrong value.
    s.ui.controlValues.push_back({494, std::string("42"), std::nullopt});
    s.ui.dialogButtons.push_back(wsEditParamsWindow::kOk);
    w.run();
    EXPECT_EQ(values[30].getInt(), 42);
    EXPECT_FLOAT_EQ(values[29].getMatrix()[0], 1.0f);  // not read from controls it never had
    // The last value has its label at 495 and its edit at 496. Keeping 1.5 shows that read back is
    // still in step after the skipped row.
    EXPECT_FLOAT_EQ(values[31].getFloat(), 1.5f);
}

TEST(wsEditParamsWindow, ScrollingMovesTheRowsByThePositionsShareOfTheRange) {
    ScriptedUi s;
    std::vector<enBrokerValue> values;
    for (int i = 0; i < 20; ++i) values.push_back(value("I", EN_BT_INT));  // H = 20 x 32 + 16 = 656
    wsEditParamsWindow w;
    w.setUp();
    w.setValues(&values, nullptr);
    s.ui.dialogButtons.push_back(wsEditParamsWindow::kCancel);
    w.run();
    ASSERT_EQ(w.contentHeight(), 656);
    w.scroll(WS_MSG_VSCROLL, 3, 0);  // page down: +100 of 1000, range 656 - 300
    EXPECT_EQ(w.verticalPosition(), 100);
    // The position counts in thousandths of the hidden height. 656 - 300 = 356 pixels are hidden,
    // and 356 * 100 / 1000 = 35.6 is cut to 35, so the first row moves from 0 to -35.
    EXPECT_EQ(w.frame().item(0)->rect.top, -35);
    // Code 4 sets the thumb, with the wanted position as the last argument.
    w.scroll(WS_MSG_VSCROLL, 4, 20000);  // a thumb past the end clamps to 1000
    EXPECT_EQ(w.verticalPosition(), 1000);
    w.scroll(WS_MSG_HSCROLL, 1, 0);  // the width fits: the position is forced to 0
    EXPECT_EQ(w.horizontalPosition(), 0);
}

}  // namespace
