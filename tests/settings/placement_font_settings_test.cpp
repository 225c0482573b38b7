/*
 * Checks that window placement and font settings survive a trip through the settings file.
 * FakeWindow records each setter call, so the values LoadFormPlacement applies and their order can
 * be compared as a list, while fonts are checked field by field. Each save helper builds a
 * TIniFile, runs the save routine, then calls UpdateFile, so one helper call is one write of the
 * file. The cases cover a missing file, a maximized close that keeps earlier bounds, malformed and
 * hand-written values, a read stopped by a non-integer Size or Color, and an unwritable path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/app_error.h"
#include "platform/core/ini/ini_file.h"
#include "settings/func1.h"
#include "support/core/ini_test_folder.h"

namespace {

// A window that logs every change in order.
class FakeWindow : public TWindowPlacement {
 public:
  // Each setter stores into these fields before logging, so a getter called later returns the
  // value last set.
  int top = 0, left = 0, height = 0, width = 0;
  TWindowState state = wsNormal;
  std::vector<std::string> log;

  int Top() const override { return top; }
  int Left() const override { return left; }
  int Height() const override { return height; }
  int Width() const override { return width; }
  TWindowState WindowState() const override { return state; }
  void SetTop(int value) override { Log("Top", top = value); }
  void SetLeft(int value) override { Log("Left", left = value); }
  void SetHeight(int value) override { Log("Height", height = value); }
  void SetWidth(int value) override { Log("Width", width = value); }
  void SetWindowState(TWindowState value) override { Log("State", state = value); }

 private:
  // The state is logged as its integer, so the expected logs show wsNormal as State=0 and
  // wsMaximized as State=2.
  void Log(const char* what, int value) { log.push_back(what + ("=" + std::to_string(value))); }
};

// "ＭＳ 明朝" and "ＭＳ Ｐゴシック" in code page 932.
const std::string kDefaultFaceName = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
const std::string kDesignFaceName = "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";

// A close's write of one section: the routine, then the file's update.
void SavePlacementTo(const std::string& path, const TWindowPlacement& window) {
  // The save routine runs before UpdateFile, so a failed write shows up as the AppError that the
  // unwritable-path test expects from this pair.
  TIniFile ini(path);
  SaveFormPlacement(ini, "Screen", window);
  ini.UpdateFile();
}

void SaveFontTo(const std::string& path, const TFont& font) {
  TIniFile ini(path);
  SaveFontSettings(ini, "Font", font);
  ini.UpdateFile();
}

class PlacementFontSettingsTest : public ::testing::Test {
 protected:
  IniTestFolder folder_;
  // Nothing creates this file until a save or WriteBytes, so a test that only loads sees no
  // settings file.
  std::string path_ = folder_.PathOf("quillmere.INI");

  // Name, Size, Color and Style all differ from the missing-file defaults, so each default check
  // shows that the field was replaced.
  static TFont DesignFont() {
    TFont font;
    font.SetName(kDesignFaceName);
    font.Size = 9;
    font.Color = 0x00123456;
    font.Style.set(fsBold);
    font.Pitch = fpFixed;
    return font;
  }
};

TEST_F(PlacementFontSettingsTest, NoSettingsFileGivesTheDefaults) {
  FakeWindow window;
  // Even from defaults, the four bounds are set before the state, in the order Top, Left, Height,
  // Width.
  LoadFormPlacement(TIniFile(path_), "Screen", window);
  EXPECT_EQ(window.log,
            (std::vector<std::string>{"Top=1", "Left=1", "Height=240", "Width=320", "State=0"}));

  TFont font = DesignFont();
  LoadFontSettings(TIniFile(path_), "Font", font);
  EXPECT_EQ(font.Name(), kDefaultFaceName);
  EXPECT_EQ(font.Size, 11);
  EXPECT_EQ(font.Color, clWindowText);
  EXPECT_TRUE(font.Style.none());
  EXPECT_EQ(font.Pitch, fpFixed);  // not stored: kept as the font had it
  // Loading from a missing file does not create it.
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(PlacementFontSettingsTest, ACloseWritesBothSectionsThatReadBackEqual) {
  FakeWindow window;
  window.top = -20;
  window.left = 7;
  window.height = 456;
  window.width = 632;
  SavePlacementTo(path_, window);
  TFont font = DesignFont();
  // StrikeOut is added so the written section has a second Yes besides Bold.
  font.Style.set(fsStrikeOut);
  SaveFontTo(path_, font);

  // Screen comes first because it was saved first, and State is written before the bounds. Lines
  // end in CRLF, and Color is written as $ plus eight hex digits, so 0x00123456 becomes $00123456.
  EXPECT_EQ(IniTestFolder::ReadBytes(path_),
            "[Screen]\r\nState=Normal\r\nTop=-20\r\nLeft=7\r\nHeight=456\r\nWidth=632\r\n"
            "[Font]\r\nName=" +
                kDesignFaceName +
                "\r\nSize=9\r\nColor=$00123456\r\n"
                "Bold=Yes\r\nItalic=No\r\nUnderline=No\r\nStrikeOut=Yes\r\n");

  FakeWindow reread;
  LoadFormPlacement(TIniFile(path_), "Screen", reread);
  EXPECT_EQ(reread.log,
            (std::vector<std::string>{"Top=-20", "Left=7", "Height=456", "Width=632", "State=0"}));
  TFont rereadFont;
  LoadFontSettings(TIniFile(path_), "Font", rereadFont);
  // Pitch is not stored, so the reread font takes it from the saved font before the whole fonts
  // are compared.
  rereadFont.Pitch = font.Pitch;
  EXPECT_EQ(rereadFont, font);
}

TEST_F(PlacementFontSettingsTest, AMaximizedCloseKeepsTheEarlierBounds) {
  FakeWindow window;
  window.top = 30;
  window.left = 40;
  window.height = 500;
  window.width = 700;
  SavePlacementTo(path_, window);
  // The maximized bounds (0, 0, 1000, 1280) are not written, so the file keeps 30, 40, 500 and 700
  // from the first save, and the reread window gets them with State=2.
  window.state = wsMaximized;
  window.top = window.left = 0;
  window.height = 1000;
  window.width = 1280;
  SavePlacementTo(path_, window);

  FakeWindow reread;
  LoadFormPlacement(TIniFile(path_), "Screen", reread);
  EXPECT_EQ(reread.log,
            (std::vector<std::string>{"Top=30", "Left=40", "Height=500", "Width=700", "State=2"}));

  // A new file closed maximized holds the state alone.
  const std::string fresh = folder_.PathOf("fresh.INI");
  SavePlacementTo(fresh, window);
  EXPECT_EQ(IniTestFolder::ReadBytes(fresh), "[Screen]\r\nState=Maximized\r\n");
}

TEST_F(PlacementFontSettingsTest, BadBoundsGiveTheirOwnDefaultsOnly) {
  // Each bound is parsed on its own. -20 is kept, while the empty Left and the non-numeric Width
  // fall back to 1 and 320. $10 is read as hex, giving 16, and the unknown state name gives
  // State=0.
  IniTestFolder::WriteBytes(path_, "[Screen]\nTop=-20\nLeft=\nHeight=$10\nWidth=abc\nState=Max\n");
  FakeWindow window;
  LoadFormPlacement(TIniFile(path_), "Screen", window);
  EXPECT_EQ(window.log,
            (std::vector<std::string>{"Top=-20", "Left=1", "Height=16", "Width=320", "State=0"}));
}

TEST_F(PlacementFontSettingsTest, FontValuesAsWrittenByHand) {
  // The 40-character name is cut to 31 on load and Color=255 is read as decimal. Of the flags,
  // only yes and YES count as true, while 1 and True do not.
  IniTestFolder::WriteBytes(path_, "[Font]\nName=" + std::string(40, 'N') +
                                       "\nSize=12\nColor=255\nBold=yes\nItalic=1\nUnderline=True\n"
                                       "StrikeOut=YES\n");
  TFont font = DesignFont();
  LoadFontSettings(TIniFile(path_), "Font", font);
  EXPECT_EQ(font.Name(), std::string(31, 'N'));
  EXPECT_EQ(font.Size, 12);
  EXPECT_EQ(font.Color, 0x000000FFu);
  EXPECT_TRUE(font.Style.test(fsBold));
  EXPECT_FALSE(font.Style.test(fsItalic));
  EXPECT_FALSE(font.Style.test(fsUnderline));
  EXPECT_TRUE(font.Style.test(fsStrikeOut));

  // Saving back writes the shortened name, and writes 255 as $000000FF.
  SaveFontTo(path_, font);
  const TIniFile ini(path_);
  EXPECT_EQ(ini.ReadString("Font", "Name", ""), std::string(31, 'N'));
  EXPECT_EQ(ini.ReadString("Font", "Color", ""), "$000000FF");
}

TEST_F(PlacementFontSettingsTest, AnEmptyNameKeepsTheFontsOwnName) {
  // An empty Name leaves the font's own name, but later keys such as Color are still read.
  IniTestFolder::WriteBytes(path_, "[Font]\nName=\nColor=$000000FF\n");
  TFont font = DesignFont();
  LoadFontSettings(TIniFile(path_), "Font", font);
  EXPECT_EQ(font.Name(), kDesignFaceName);
  EXPECT_EQ(font.Color, 0x000000FFu);
}

TEST_F(PlacementFontSettingsTest, ASizeOrColorThatIsNoIntegerStopsTheRead) {
  const struct {
    const char* lines;
    const char* message;
    int size;
    TColor color;
  } cases[] = {
      {"Size=12pt\nColor=255\nBold=Yes\n", "'12pt' は整数ではありません", 9, 0x00123456},
      {"Size=\nColor=255\n", "'' は整数ではありません", 9, 0x00123456},
      {"Size=14\nColor=red\nBold=Yes\n", "'red' は整数ではありません", 14, 0x00123456},
      // Blanks around a value are not part of it unless it is quoted.
      {"Size=14\nColor=\"$1 \"\n", "'$1 ' は整数ではありません", 14, 0x00123456},
  };
  for (const auto& c : cases) {
    // Name=Mono comes before every case, so the checks show that keys before the bad one were
    // applied.
    IniTestFolder::WriteBytes(path_, std::string("[Font]\nName=Mono\n") + c.lines);
    TFont font = DesignFont();
    try {
      LoadFontSettings(TIniFile(path_), "Font", font);
      ADD_FAILURE() << "no error for " << c.lines;
    } catch (const AppError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    // What was read before the bad key stays; nothing after it is read.
    EXPECT_EQ(font.Name(), "Mono") << c.lines;
    EXPECT_EQ(font.Size, c.size) << c.lines;
    EXPECT_EQ(font.Color, c.color) << c.lines;
    // DesignFont is bold, yet Style ends up empty even when Bold=Yes follows the bad key, so the
    // style was cleared before the read stopped.
    EXPECT_TRUE(font.Style.none()) << c.lines;
  }
}

TEST_F(PlacementFontSettingsTest, AnUnwritableFileRaisesTheWriteError) {
  // The folder "missing" is never created, so the file cannot be opened for writing.
  const std::string path = folder_.PathOf("missing/quillmere.INI");
  FakeWindow window;
  try {
    SavePlacementTo(path, window);
    ADD_FAILURE() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()), path + " に書き込めません");
  }
  // The font save fails on the same path with the same kind of error.
  EXPECT_THROW(SaveFontTo(path, TFont()), AppError);
}

}  // namespace
