// The random user's steps: a seed always gives the same steps, and each step's printed text
// reads back into the same step, so that a failing run can be repeated or cut down.
#include <gtest/gtest.h>

#include <set>

#include "random_user_plan.h"

namespace tiderune::random_user {
namespace {

TEST(RandomUserPlan, ASeedGivesTheSameStepsAndItsTextReadsBack) {
    Plan first(42), again(42), other(43);
    std::set<Verb> verbs;
    bool differs = false;
    for (int i = 0; i < 2000; ++i) {
        const Step s = first.next();
        EXPECT_EQ(s, again.next());
        differs = differs || !(s == other.next());
        verbs.insert(s.verb);
        EXPECT_GE(s.pauseMs, 0);
        EXPECT_LT(s.pauseMs, 500);
        Step read = parseStep(stepText(s) + "   # 12 at 3.5 s").value();
        read.pauseMs = s.pauseMs;  // not part of the text
        EXPECT_EQ(read, s) << stepText(s);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(verbs.size(), 19u) << "every verb is drawn";
}

TEST(RandomUserPlan, LinesThatHoldNoStepAreSkipped) {
    for (const char* line : {"", "# random user: seed 1, 60 s", "#   3: PLAY", "!! the event loop did not answer",
                             "walk 1 2", "close 1"})
        EXPECT_FALSE(parseStep(line)) << line;
}

}  // namespace
}  // namespace tiderune::random_user
