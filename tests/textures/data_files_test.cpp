// The program's own image files decode with the program's reader, at the
// sizes their users need: the font grid, the sphere map and the cube faces
// (square and of one size per sky).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/harness/console_capture.h"
#include "tests/harness/test_name.h"
#include "textures/image.h"

namespace {

struct DataFile {
    const char* path;  // as the program names it, relative to the data folder
    int size;          // width and height
};

class DataFileTest : public testing::TestWithParam<DataFile> {};

TEST_P(DataFileTest, DecodesSquareAtItsSize) {
    ConsoleCapture capture;
    const std::string path = std::string(UZ_TEST_DATA_DIR) + "/" + GetParam().path;
    ImageInfo info;
    unsigned char* pixels = LoadImage(path.c_str(), false, &info);
    ASSERT_NE(pixels, nullptr) << capture.Text();
    EXPECT_EQ(info.width, GetParam().size);
    EXPECT_EQ(info.height, GetParam().size);
    EXPECT_EQ(info.components, 3);
    std::free(pixels);
}

INSTANTIATE_TEST_SUITE_P(Data, DataFileTest,
                         testing::Values(DataFile{"font.bmp", 128},
                                         DataFile{"ConsoleData/Font.bmp", 128},
                                         DataFile{"texture.bmp", 256},
                                         DataFile{"WorldData\\Background\\sun_512.bmp", 512},
                                         DataFile{"WorldData\\Background\\stars_512.bmp", 512},
                                         DataFile{"WorldData/Sky/duskft.tga", 256},
                                         DataFile{"WorldData/Sky/duskbk.tga", 256},
                                         DataFile{"WorldData/Sky/duskdn.tga", 256},
                                         DataFile{"WorldData/Sky/duskup.tga", 256},
                                         DataFile{"WorldData/Sky/duskrt.tga", 256},
                                         DataFile{"WorldData/Sky/dusklf.tga", 256}),
                         [](const testing::TestParamInfo<DataFile>& info) {
                             return TestNameFrom(info.param.path);
                         });

}  // namespace
