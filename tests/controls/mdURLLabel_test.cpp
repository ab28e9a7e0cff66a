#include "controls/mdURLLabel.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QTest>
#include <map>

#include "tests/support/fakes.h"
#include "tests/support/tooltip.h"

namespace octaro {
namespace {

class LabelTest : public ::testing::Test {
 protected:
  bool LooksLikeLink(const TmdURLLabel& label) const {
    return label.Font() == label.LinkFont() && label.Cursor() == crHandPoint;
  }
  bool LooksPassive(const TmdURLLabel& label) const {
    return label.Font() == label.PassiveFont() && label.Cursor() == platform::crDefault;
  }

  fakes::RecordingShell shell_;
  platform::ScopedShell shellGuard_{shell_};
};

TEST_F(LabelTest, ConstructionLeavesThePlaceholderAndAnEmptyHint) {
  TmdURLLabel label(nullptr);
  EXPECT_EQ(label.URL(), kPlaceholderWebAddress);
  EXPECT_EQ(label.Caption(), kPlaceholderWebAddress);
  EXPECT_EQ(label.Hint(), "");
  EXPECT_TRUE(label.URLAsHint());
  EXPECT_FALSE(label.ShowPrefix());
  EXPECT_FALSE(label.ShowAccelChar());
  EXPECT_EQ(label.LabelType(), TmdLabelType::Auto);
  EXPECT_EQ(label.LinkType(), TmdLinkType::http);

  // The default font in the window text colour; the link font the same face
  // and height, blue and underlined only.
  const platform::TFont base;
  EXPECT_EQ(label.PassiveFont(), (platform::TFont{base.Font, platform::Resolve(base.Color, QPalette())}));
  QFont underlined = base.Font;
  underlined.setUnderline(true);
  EXPECT_EQ(label.LinkFont(), (platform::TFont{underlined, platform::clBlue}));
  EXPECT_TRUE(LooksPassive(label));  // no browser registered
}

TEST_F(LabelTest, AmpersandsAreShownLiterally) {
  TmdURLLabel label(nullptr);
  label.SetCaption("Q&A");
  EXPECT_EQ(label.text(), "Q&A");
}

// A browser must be registered for both web page extensions, and ".htm" is
// asked only where ".html" has one.
TEST_F(LabelTest, TheWebTestAsksForBothExtensionsInTurn) {
  using Commands = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    Commands commands;
    std::vector<std::string> asked;
    bool available;
  };
  const Case cases[] = {
      {"both", {{".html", "browser"}, {".htm", "browser"}}, {".html", ".htm"}, true},
      {"neither", {}, {".html"}, false},
      {".html alone", {{".html", "browser"}}, {".html", ".htm"}, false},
      {".htm alone", {{".htm", "browser"}}, {".html"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell_.Commands = c.commands;
    shell_.CommandsAsked.clear();
    TmdURLLabel label(nullptr);
    EXPECT_EQ(shell_.CommandsAsked, c.asked);
    EXPECT_EQ(LooksLikeLink(label), c.available);
    EXPECT_EQ(LooksPassive(label), !c.available);
  }
}

TEST_F(LabelTest, ACommandThatIsNotTextLeavesTheConstructor) {
  shell_.RegisterBrowser();
  shell_.NotText = ".htm";
  EXPECT_THROW(TmdURLLabel label(nullptr), platform::ERegistryException);
}

struct UrlCase {
  const char* value;
  TmdLinkType before;
  const char* url;
  TmdLinkType after;
  const char* opened;
};

TEST_F(LabelTest, WritingURLStripsTwoPrefixesAndChoosesTheTypeByAtAndSlash) {
  constexpr auto http = TmdLinkType::http;
  constexpr auto mailto = TmdLinkType::mailto;
  const UrlCase cases[] = {
      {"plain.example.com", http, "plain.example.com", http, "http://plain.example.com"},
      {"plain.example.com", mailto, "plain.example.com", mailto, "mailto:plain.example.com"},
      {"sales@example.com", http, "sales@example.com", mailto, "mailto:sales@example.com"},
      {"me@example.com/page", mailto, "me@example.com/page", http, "http://me@example.com/page"},
      {"HtTp://Example.COM/Path", mailto, "Example.COM/Path", http, "http://Example.COM/Path"},
      {"MAILTO:Sales@Example.com", http, "Sales@Example.com", mailto, "mailto:Sales@Example.com"},
      {"http://", mailto, "", http, "http://"},
      {"mailto:", mailto, "", mailto, "mailto:"},
      {"mailto:", http, "", http, "http://"},
      {"https://secure.example.com/", http, "https://secure.example.com/", http, "http://https://secure.example.com/"},
      {"mailto:me@example.com/x", mailto, "me@example.com/x", http, "http://me@example.com/x"},
      {"http:/", mailto, "http:/", http, "http://http:/"},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.value);
    TmdURLLabel label(nullptr);
    label.SetLabelType(TmdLabelType::Link);
    label.SetURL(c.before == http ? "x/" : "x@");
    label.SetURL(c.value);
    EXPECT_EQ(label.URL(), c.url);
    EXPECT_EQ(label.LinkType(), c.after);
    EXPECT_EQ(label.Caption(), c.url);
    EXPECT_EQ(label.Hint(), c.url);
    shell_.Opened.clear();
    label.Click();
    EXPECT_EQ(shell_.Opened, std::vector<std::string>{c.opened});
  }
}

TEST_F(LabelTest, WritingTheSameURLChangesNothing) {
  TmdURLLabel label(nullptr);
  label.SetURL(kPlaceholderWebAddress);
  EXPECT_EQ(label.Hint(), "");  // not even refreshed
  label.SetURL("a@example.com");
  label.SetLinkType(TmdLinkType::http);
  label.SetURL("a@example.com");
  EXPECT_EQ(label.LinkType(), TmdLinkType::http);
}

TEST_F(LabelTest, ThePrefixIsShownOnlyWhenAskedButAlwaysOpened) {
  TmdURLLabel label(nullptr);
  label.SetLabelType(TmdLabelType::Link);
  label.SetURL("sales@example.com");
  label.SetShowPrefix(true);
  EXPECT_EQ(label.Caption(), "mailto:sales@example.com");
  EXPECT_EQ(label.Hint(), "mailto:sales@example.com");
  label.SetShowPrefix(false);
  EXPECT_EQ(label.Caption(), "sales@example.com");
  EXPECT_EQ(label.Hint(), "sales@example.com");
  label.Click();
  EXPECT_EQ(shell_.Opened, std::vector<std::string>{"mailto:sales@example.com"});
}

TEST_F(LabelTest, AWrittenCaptionStaysWhileTheHintFollowsTheAddress) {
  TmdURLLabel label(nullptr);
  label.SetCaption("Write to us");
  label.SetURL("sales@example.com");
  label.SetShowPrefix(true);
  label.SetLinkType(TmdLinkType::http);
  EXPECT_EQ(label.Caption(), "Write to us");
  EXPECT_EQ(label.text(), "Write to us");
  EXPECT_EQ(label.Hint(), "http://sales@example.com");
  label.SetURLAsHint(false);
  EXPECT_EQ(label.Hint(), "");
}

// The hint the label keeps is shown as its tooltip only where ShowHint is on.
TEST_F(LabelTest, TheAddressIsTheTooltipWhereShowHintIsOn) {
  TmdURLLabel label(nullptr);
  label.SetURL("sales@example.com");
  label.show();
  EXPECT_FALSE(label.ShowHint());
  EXPECT_EQ(test::ShownToolTip(label), "");
  label.SetShowHint(true);
  EXPECT_EQ(test::ShownToolTip(label), "sales@example.com");
  label.SetURLAsHint(false);
  EXPECT_EQ(test::ShownToolTip(label), "");
}

TEST_F(LabelTest, LabelTypeDecidesLookAndClick) {
  struct Case {
    TmdLabelType type;
    bool programPresent;
    bool link;
  };
  const Case cases[] = {{TmdLabelType::Link, false, true},
                        {TmdLabelType::Passive, true, false},
                        {TmdLabelType::Auto, false, false},
                        {TmdLabelType::Auto, true, true},
                        {TmdLabelType::Passive, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " present " << c.programPresent);
    shell_.Commands.clear();
    if (c.programPresent) shell_.RegisterBrowser();
    TmdURLLabel label(nullptr);
    label.SetLabelType(TmdLabelType::Link);
    label.SetLabelType(TmdLabelType::Passive);
    label.SetLabelType(c.type);
    int clicks = 0;
    label.OnClick = [&](QObject* sender) {
      EXPECT_EQ(sender, &label);
      ++clicks;
    };
    shell_.Opened.clear();
    label.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(LooksLikeLink(label), c.link);
    EXPECT_EQ(LooksPassive(label), !c.link);
    EXPECT_EQ(shell_.Opened.size(), c.link ? 1u : 0u);
  }
}

TEST_F(LabelTest, FontsShowOnlyWhenLabelTypeChanges) {
  TmdURLLabel label(nullptr);
  platform::TFont big = label.PassiveFont();
  big.Font.setPixelSize(19);
  label.SetPassiveFont(big);
  EXPECT_EQ(label.font().pixelSize(), 11);
  label.SetLabelType(TmdLabelType::Auto);  // same value: no new look
  EXPECT_EQ(label.font().pixelSize(), 11);
  label.SetLabelType(TmdLabelType::Passive);
  EXPECT_EQ(label.Font(), big);
}

TEST_F(LabelTest, LinkTypeSwapsOnlyThePlaceholdersAndKeepsTheLook) {
  shell_.MailAvailable = true;
  TmdURLLabel label(nullptr);
  const platform::TFont look = label.Font();
  label.SetLinkType(TmdLinkType::mailto);
  EXPECT_EQ(label.URL(), kPlaceholderMailAddress);
  EXPECT_EQ(label.Caption(), kPlaceholderMailAddress);
  EXPECT_EQ(shell_.MailChecks, 1);
  EXPECT_EQ(label.Font(), look);  // available now, but the look is not re-applied
  EXPECT_EQ(label.Cursor(), platform::crDefault);
  label.Click();
  EXPECT_EQ(shell_.Opened, std::vector<std::string>{std::string("mailto:") + kPlaceholderMailAddress});

  label.SetLinkType(TmdLinkType::mailto);
  EXPECT_EQ(shell_.MailChecks, 1);  // same value: no test
  label.SetLinkType(TmdLinkType::http);
  EXPECT_EQ(label.URL(), kPlaceholderWebAddress);

  label.SetURL("shop.example.com");
  label.SetLinkType(TmdLinkType::mailto);
  EXPECT_EQ(label.URL(), "shop.example.com");
}

TEST_F(LabelTest, AnErrorFromOnClickStopsTheOpeningAndIsReported) {
  fakes::RecordedErrors errors;
  TmdURLLabel label(nullptr);
  label.SetLabelType(TmdLabelType::Link);
  label.OnClick = [](QObject*) { throw std::runtime_error("No way"); };
  label.resize(100, 13);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(shell_.Opened.empty());
  EXPECT_EQ(errors.Messages, std::vector<std::string>{"No way."});
}

TEST_F(LabelTest, AMouseClickOpensTheAddressOnce) {
  shell_.RegisterBrowser();
  TmdURLLabel label(nullptr);
  label.SetURL("www.example.com/");
  label.show();
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(3, 3));
  EXPECT_EQ(shell_.Opened, std::vector<std::string>{"http://www.example.com/"});
}

// The desktop's failure reaches the user as one error report that names
// the address opened, prefix and all, whole, with anything that could hide
// or act on a terminal shown as an escape, and the desktop's reason.
TEST_F(LabelTest, AnAddressThatCannotBeOpenedIsReportedWithTheReason) {
  struct Case {
    const char* url;
    const char* reason;
    const char* message;
  };
  const Case cases[] = {
      {"www.example.com/", "no program is set up to open http: addresses",
       "Cannot open 'http://www.example.com/': no program is set up to open http: addresses."},
      {"sales@example.com", "The system cannot find the file specified",
       "Cannot open 'mailto:sales@example.com': The system cannot find the file specified."},
      {"www.example.com/\x1b[2J\u202egro.live/\x07", "Operation not supported",
       "Cannot open 'http://www.example.com/\\x1b[2J\\u202egro.live/\\x07': Operation not supported."},
      {"www.example.com/\r\n", "Failed \x1b[1m", "Cannot open 'http://www.example.com/\\x0d\\x0a': Failed \\x1b[1m."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    fakes::RecordedErrors errors;
    shell_.FailWith = c.reason;
    shell_.Opened.clear();
    TmdURLLabel label(nullptr);
    label.SetLabelType(TmdLabelType::Link);
    label.SetURL(c.url);
    label.resize(100, 13);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shell_.Opened.size(), 1u);
    EXPECT_EQ(errors.Messages, std::vector<std::string>{c.message});
  }
}

TEST_F(LabelTest, EveryLabelRegistersTheHandCursorAgainAndLeavesIt) {
  platform::Screen().SetCursor(crHandPoint, std::nullopt);
  {
    TmdURLLabel label(nullptr);
    ASSERT_TRUE(platform::Screen().HasCursor(crHandPoint));
  }
  EXPECT_TRUE(platform::Screen().HasCursor(crHandPoint));
  const QCursor hand = platform::Screen().Cursor(crHandPoint);
  EXPECT_EQ(hand.hotSpot(), QPoint(0, 0));
  const QImage opaque = hand.mask().toImage();
  const QImage black = hand.bitmap().toImage();
  EXPECT_EQ(opaque.pixelIndex(0, 0), 0) << "the hot spot is transparent";
  EXPECT_EQ(black.pixelIndex(4, 0), 1) << "the fingertip outline is black";
  EXPECT_EQ(opaque.pixelIndex(4, 1), 1) << "the finger is white";
  EXPECT_EQ(black.pixelIndex(4, 1), 0);
  EXPECT_EQ(opaque.pixelIndex(20, 5), 0) << "right of column 15 is transparent";
  // Pixel for pixel the program's resource.
  EXPECT_EQ(black, QBitmap(":/cursors/8888.xbm").toImage());
  EXPECT_EQ(opaque, QBitmap(":/cursors/8888-mask.xbm").toImage());
  EXPECT_EQ(hand.bitmap().size(), QSize(32, 32));
}

}  // namespace
}  // namespace octaro
