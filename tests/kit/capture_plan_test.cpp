/*
 * Checks two text formats by reading them and writing them back. A capture plan is parsed into one
 * entry per screenshot line, and a wrong line refuses the plan with a message naming the line. The
 * letter table goes the other way, from the built-in table to text and back.
 */
#include "app/kit/capture_plan.h"

#include <gtest/gtest.h>

#include "res/letter_table.h"
#include "res/letter_table_text.h"

namespace vardel::kit {
namespace {

TEST(CapturePlan, ALineGivesItsScreenshotAndWhatThePlayerKnowsOfIt) {
    std::string error;
    const auto plan = ParsePlan("# end panels\n\ngame-end-a \"My shots/end 1.png\" anchor 560,420 score 12345 tokens 60\n"
                                "lawn-day-award lawn.bmp bar 179,-,181 point 176 322,319 point 207 542,341\n"
                                "title-a title.bmp\n",
                                error);
    ASSERT_TRUE(plan) << error;
    ASSERT_EQ(plan->size(), 3u);
    const PlannedCapture& end = (*plan)[0];
    EXPECT_EQ(end.line, 3);
    EXPECT_EQ(end.file, "My shots/end 1.png");
    EXPECT_EQ(end.anchor, (Point{560, 420}));
    EXPECT_EQ(end.score, 12345);
    EXPECT_EQ(end.tokens, 60);
    const PlannedCapture& lawn = (*plan)[1];
    // A '-' in the bar keeps its place in the list as kTakenPacket, so the seeds after it do not
    // shift.
    EXPECT_EQ(lawn.bar, (std::vector<int>{179, kTakenPacket, 181}));
    ASSERT_EQ(lawn.points.size(), 2u);
    EXPECT_EQ(lawn.points[1], (std::pair<int, Point>{207, Point{542, 341}}));
    EXPECT_FALSE((*plan)[2].anchor) << "left out: Vardel's pictures are to find it";

    // Written back, it reads the same.
    const auto again = ParsePlan(FormatPlan(*plan), error);
    ASSERT_TRUE(again) << error;
    // Compares the two written texts, not the entries, so only what FormatPlan writes is covered.
    EXPECT_EQ(FormatPlan(*again), FormatPlan(*plan));
}

TEST(CapturePlan, AWrongLineIsNamedWithWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"lawn-evening lawn.bmp\n", "line 1: no screen is called \"lawn-evening\""},
        {"title-a\n", "line 1: the screenshot's file is missing"},
        {"title-a t.bmp anchor 250\n", "line 1: the anchor is not X,Y"},
        {"title-a t.bmp\ngame-end-a e.bmp score -3\n", "line 2: the score is not a number"},
        {"choose-seeds-adventure c.bmp panel 178,999\n", "line 1: the panel is not a list of seed ids and '-'"},
        {"lawn-day l.bmp point 305 10,10\n", "line 1: a point names no sun or marker id"},
        {"lawn-day l.bmp point 176\n", "line 1: \"point\" wants a value"},
        {"title-a \"t.bmp\n", "line 1: a quote is not closed"},
        {"title-a t.bmp colour red\n", "line 1: \"colour\" is not a word of the plan"},
        {"# nothing\n", "the plan names no screenshot"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The error string is new for each case, so a message left by the case before cannot pass
        // for this one.
        EXPECT_FALSE(ParsePlan(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(LetterTableText, TheBuiltInTableWrittenAsTextReadsBackTheSame) {
    const std::string text = FormatLetterTableText(LetterTable);
    std::string problem;
    const auto read = ParseLetterTableText(text, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_TRUE(std::equal(read->begin(), read->end(), LetterTable.begin(), LetterTable.end()));
    EXPECT_NE(text.find("-43  # +"), std::string::npos) << "each letter's line names its character";
}

}  // namespace
}  // namespace vardel::kit
