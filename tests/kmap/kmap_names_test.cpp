/*
 * Checks when a map's parameters record that names were entered, and that the parameters of a new
 * map follow the format values.
 */
#include <gtest/gtest.h>

#include "kmap/kmap_equation.h"
#include "kmap/kmap_names.h"

namespace vrx {
namespace {

// Changes just the first variable to "X", the smallest difference from the defaults. It needs at
// least one variable, since front() of an empty list is undefined.
CNames renamed(int variables)
{
    CNames names = default_map_names(variables);
    NameList inputs = names.names(names_list::Variables);
    inputs.front() = "X";
    names.set_names(names_list::Variables, inputs);
    return names;
}

TEST(KMapNames, EnteredWhenAskedForOrDifferentFromTheDefaults)
{
    struct Case {
        const char* what;
        bool asked;
        bool changed;
        char before;
        char after;
    };
    // The mode becomes '1' if the user asked for names or the names differ from the defaults, and
    // a '1' from before is never reset. The last row has neither reason and still keeps its '1'.
    for (const Case& c : {Case{"defaults kept", false, false, '0', '0'},
                          Case{"names changed", false, true, '0', '1'},
                          Case{"asked to enter the defaults", true, false, '0', '1'},
                          Case{"entered once stays entered", false, false, '1', '1'}}) {
        GraphParams params = GraphParams::ForNewDocument(DocKind::KMap, 4, 1);
        params.namesMode = c.before;
        const CNames names = c.changed ? renamed(4) : default_map_names(4);
        set_map_names(params, names, 4, c.asked);
        EXPECT_EQ(params.namesMode, c.after) << c.what;
        // The names are stored in every case, even where the mode stays '0'.
        EXPECT_TRUE(params.names == names) << c.what;
    }
}

TEST(KMapNames, NewMapParametersFollowTheFormat)
{
    KMapFormatValues format;
    format.variables = 5;
    format.enter_names = true;
    const GraphParams params = new_map_params(format, default_map_names(5));
    EXPECT_EQ(params.inputCount, 5);
    EXPECT_EQ(params.outputCount, 1);
    EXPECT_EQ(params.namesMode, '1');
}

}  // namespace
}  // namespace vrx
