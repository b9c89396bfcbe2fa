// The channel columns are declared once; these rules keep the declaration honest against
// the record and the editing entry point.

#include <gtest/gtest.h>

#include "fake_host.h"
#include "model/channel_columns.h"
#include "model/document.h"

using namespace kx;

// Walks codes 1..22: codes 3 and 20 have no column, and seen counts the rest, so the final size
// check proves the declared list holds no column outside this range.
TEST(model_ChannelColumns, EveryFieldCodeHasOneColumnAndItsMemberIsTheOneSetChannelFieldSets) {
    test::FakeHost host;
    Document doc(host);
    doc.InitNewData();
    doc.BandText = "400 - 470 MHz"; // no band rule forces power or spacing here
    int seen = 0;
    for (int code = 1; code <= 22; ++code) {
        const ChannelColumn* c = FindChannelColumn(code);
        if (code == 3 || code == 20) {
            EXPECT_EQ(c, nullptr) << code;
            continue;
        }
        ASSERT_NE(c, nullptr) << code;
        EXPECT_EQ(c->code, code);
        ++seen;
        // A column without a member pointer maps to no CHInfo field and is only checked for
        // presence.
        if (!c->member) continue;
        CHInfo ch;
        // Writing "1" through the document's editing path and reading the declared member back
        // ties each column's member to the field SetChannelField actually writes.
        doc.SetChannelField(ch, code, "1");
        EXPECT_EQ(ch.*(c->member), 1) << c->field;
        EXPECT_EQ(ChannelColumnValue(ch, code), 1) << c->field;
    }
    EXPECT_EQ(seen, static_cast<int>(ChannelColumns().size()));
    // A default channel gives nullopt for code 1 rather than its stored number.
    EXPECT_EQ(ChannelColumnValue(CHInfo{}, 1), std::nullopt);
}

TEST(model_ChannelColumns, TableColumnsInTheirOrderWithTheirLists) {
    struct Expect {
        int code;
        int header;
        std::size_t tableItems;
    };
    // Only columns with a nonzero table header appear in the table, in declaration order;
    // tableItems is the expected size of tableChoices.
    const Expect table[] = {{1, 14002, 0}, {2, 14003, 0}, {4, 14005, 0}, {5, 14006, 0},
                            {6, 14007, 3}, {7, 14008, 2}, {8, 14009, 2}, {9, 14010, 3}};
    std::vector<int> codes;
    for (const ChannelColumn& c : ChannelColumns())
        if (c.tableHeaderId != 0) codes.push_back(c.code);
    ASSERT_EQ(codes.size(), std::size(table));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const ChannelColumn& c = *FindChannelColumn(table[i].code);
        EXPECT_EQ(codes[i], table[i].code);
        EXPECT_EQ(c.tableHeaderId, table[i].header);
        EXPECT_EQ(c.tableChoices.size(), table[i].tableItems);
    }
    EXPECT_EQ(FindChannelColumn(11)->editChoices.size(), 4u); // busy lock: the full list
    EXPECT_EQ(Pmr446Frequencies().size(), 8u);
    EXPECT_EQ(Pmr446Frequencies().front(), "446.00625");
}
