// The GAL22V10 form of the fuse map: the PAL rows, the 64-fuse user signature row, QF5892 and
// the checksum over all 5892 fuses; compared with hand-checked references.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "pal/make_jedec.h"
#include "pal_fixtures.h"

namespace vrx {
namespace {

using test::make_equations;
using test::ScriptedDialogs;
using test::ScriptedPrompter;

std::string make(RecordedEquations equations, JedecDevice device, std::function<void(JedecOptionsValues&)> options = {}) {
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs(prompter);
    dialogs.press(OptionsButton::Auto, [&](JedecOptionsValues& v) {
        v.jedec_device = device;
        if (options) options(v);
    });
    std::string results;
    EXPECT_TRUE(make_jedec_file(std::move(equations), dialogs, prompter, "design.vlx", results));
    return results;
}

std::string reference(const std::string& name) {
    std::ifstream in(std::string(VRX_TEST_DATA) + "/pal/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Design {
    const char* reference;
    RecordedEquations equations;
    std::function<void(JedecOptionsValues&)> options;
};

std::vector<Design> designs() {
    return {
        // Two D flip-flops (1 and 3 terms) and one output of 2 terms over 2 inputs, clocked, AR low.
        {"gal_state.jed", make_equations(2, 2, {{"1---"}, {"01--", "-1-1", "--10"}, {"1-1-", "0--1"}}), {}},
        // Two combinational functions of 3 inputs, no AR, SP active low.
        {"gal_combinational.jed", make_equations(3, 0, {{"1-0", "-11"}, {"0-0"}}),
         [](JedecOptionsValues& v) {
             v.reset = ControlRadio::None;
             v.preset = ControlRadio::ActiveLow;
         }},
    };
}

TEST(GalJedec, EqualsTheReferencesFuseForFuse) {
    for (const Design& design : designs()) {
        SCOPED_TRACE(design.reference);
        EXPECT_EQ(make(design.equations, JedecDevice::Gal22V10, design.options), reference(design.reference));
    }
}

TEST(GalJedec, IsThePalMapWithTheSignatureRowAndItsOwnChecksum) {
    for (const Design& design : designs()) {
        SCOPED_TRACE(design.reference);
        const std::string gal = make(design.equations, JedecDevice::Gal22V10, design.options);
        const std::string pal = make(design.equations, JedecDevice::Pal22V10, design.options);
        EXPECT_EQ(gal.rfind("\x02\r\nPAL22V10\r\ndesign_J*\r\nQP24*\r\nQF5892*\r\nG0*F0*\r\nL0000 ", 0), 0u);

        const test::FuseMap galFuses = test::read_fuses(gal);
        const test::FuseMap palFuses = test::read_fuses(pal);
        EXPECT_EQ(galFuses.lines, 134);
        ASSERT_EQ(galFuses.fuses.size(), 5892u);
        EXPECT_EQ(galFuses.fuses.substr(0, 5828), palFuses.fuses);
        EXPECT_EQ(galFuses.fuses.substr(5828), std::string(64, '0'));
        EXPECT_NE(gal.find("\r\nL5828 " + std::string(64, '0') + "*\r\n"), std::string::npos);

        char checksum[16];
        std::snprintf(checksum, sizeof checksum, "\r\nC%04X*\r\n", test::checksum_of(galFuses.fuses) & 0xFFFFu);
        EXPECT_NE(gal.find(checksum), std::string::npos) << checksum;
        EXPECT_NE(gal.find("\x03" "0000\r\n\r\nThe following pin assignment is not downloaded:"), std::string::npos);
        // The pin list is the PAL map's.
        EXPECT_EQ(gal.substr(gal.find("The following")), pal.substr(pal.find("The following")));
    }
}

}  // namespace
}  // namespace vrx
