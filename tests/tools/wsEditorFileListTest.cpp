// The editors' file lists over the sample data: resource names as descriptors hold them, the marker
// folders' pictures only, and lookups outside the list.
#include <gtest/gtest.h>

#include <string>

#include "tools/wsEditorFileList.h"

namespace {

// Builds file lists from the sample data folder and looks names up in both directions, by name and
// by index.
TEST(wsEditorFileList, NamesAreTheResourceNamesBelowTheGraphicsFolder) {
    const std::string graphics = std::string(SF_SOURCE_DIR) + "/data/all/graphics/";
    struct Case {
        const char* extension;
        const char* marker;
        const char* present;
        const char* absent;
    };
    // Names are relative to the graphics folder, use backslashes and drop the extension, so
    // demo\crate is found and demo\crate.gxm is not. The last two cases share .tga, and only the
    // marker tells their folders apart.
    const Case cases[] = {
        {".gxm", nullptr, "demo\\crate", "editor\\sample"},
        {".gxm", nullptr, "markers\\green_marker", "demo\\crate.gxm"},
        {".gxp", nullptr, "editor\\sample", "demo\\crate"},
        {".tga", "[gxp]", "editor\\[gxp]\\sample_picture", "editor\\[gxb]\\sample_bank"},
        {".tga", "[gxb]", "editor\\[gxb]\\sample_bank", "editor\\[gxp]\\sample_picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " " + c.present);
        wsEditorFileList list;
        list.build(graphics.c_str(), "", c.extension, c.marker);
        EXPECT_GE(list.indexOf(enName(c.present)), 0);
        EXPECT_EQ(list.indexOf(enName(c.absent)), -1);
        enName out;
        // Valid indices run from 0 to count - 1, so both neighbours of that range are refused.
        EXPECT_TRUE(list.nameAt(0, out));
        EXPECT_FALSE(list.nameAt(-1, out));
        EXPECT_FALSE(list.nameAt(list.count(), out));
    }
    wsEditorFileList none;
    // A folder that does not exist yields an empty list.
    none.build("/no/such/folder/", "", ".gxm", nullptr);
    EXPECT_EQ(none.count(), 0);
}

}  // namespace
