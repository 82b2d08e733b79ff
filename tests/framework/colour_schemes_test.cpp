#include "framework/colour_schemes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/expected_colours.h"

namespace wh {
namespace {

// The program's five schemes hold the colour numbers, names and fill characters of the screen layout,
// and choosing one puts its colours and fill character into the shared state.
TEST(ColourSchemes, TheFiveSchemesOfTheLayout) {
    ASSERT_EQ(ColourSchemes().size(), test::kExpectedSchemes.size());
    for (int scheme = 1; scheme <= 5; ++scheme) {
        const test::ExpectedScheme& expected = test::kExpectedSchemes[static_cast<std::size_t>(scheme - 1)];
        const NamedColourScheme& named = ColourSchemes()[static_cast<std::size_t>(scheme - 1)];
        EXPECT_EQ(named.name, expected.name) << scheme;
        EXPECT_EQ(named.colours, expected.colours) << scheme;
        EXPECT_EQ(named.fillCharacter, expected.fillCharacter) << scheme;
        SharedState state;
        ApplyColourScheme(state, scheme);
        EXPECT_EQ(state.Colours, expected.colours) << scheme;
        EXPECT_EQ(state.FillCharacter, expected.fillCharacter) << scheme;
    }
    SharedState state;
    EXPECT_THROW(ApplyColourScheme(state, 0), std::out_of_range);
    EXPECT_THROW(ApplyColourScheme(state, 6), std::out_of_range);
}

}  // namespace
}  // namespace wh
