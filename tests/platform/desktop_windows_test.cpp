// The link label and the shell against Windows' own registry (wine's, in
// the tests' prefix): a classes root of the test's own in place of
// HKEY_CLASSES_ROOT, and the program that opens http: addresses replaced by
// one that logs what it is given.
#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/mdURLLabel.h"
#include "platform/shell.h"
#include "tests/support/fakes.h"

namespace octaro {
namespace {

// A classes root of the test's own, empty at first, that HKEY_CLASSES_ROOT
// opens in this process while it lives; the registry's own is left alone.
class TTestClassesRoot {
 public:
  TTestClassesRoot() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kPath);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, root_), ERROR_SUCCESS);
  }
  ~TTestClassesRoot() {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    // A key that may not be read cannot be emptied: it goes first, alone.
    for (const std::wstring& path : guarded_) RegDeleteKeyW(root_, path.c_str());
    RegCloseKey(root_);
    RegDeleteTreeW(HKEY_CURRENT_USER, kPath);
  }
  TTestClassesRoot(const TTestClassesRoot&) = delete;
  TTestClassesRoot& operator=(const TTestClassesRoot&) = delete;

  // Creates the key where needed and sets its default value.
  void Set(const std::wstring& path, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root_, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, nullptr, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  void Set(const std::wstring& path, const std::wstring& text, DWORD type = REG_SZ) {
    Set(path, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  // A browser registered for both web page extensions, as Windows does it:
  // each names a class, and the class has the command.
  void RegisterBrowser() {
    Set(L".html", L"htmlfile");
    Set(L".htm", L"htmlfile");
    Set(kCommand, L"\"C:\\browser.exe\" \"%1\"");
  }
  // Refuses everyone the rights on the key (which must exist), and gives
  // them all the others. Whether this system refuses them.
  bool Refuse(const std::wstring& path, REGSAM refused) {
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD everyoneSize = sizeof everyone;
    CreateWellKnownSid(WinWorldSid, nullptr, everyone, &everyoneSize);
    BYTE aclBuffer[256];
    auto* acl = reinterpret_cast<ACL*>(aclBuffer);
    InitializeAcl(acl, sizeof aclBuffer, ACL_REVISION);
    AddAccessDeniedAce(acl, ACL_REVISION, refused, everyone);
    AddAccessAllowedAce(acl, ACL_REVISION, KEY_ALL_ACCESS, everyone);
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(root_, path.c_str(), 0, WRITE_DAC, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor), ERROR_SUCCESS);
    RegCloseKey(key);
    guarded_.push_back(path);
    HKEY probe = nullptr;
    const bool opens = RegOpenKeyExW(root_, path.c_str(), 0, refused, &probe) == ERROR_SUCCESS;
    if (opens) RegCloseKey(probe);
    return !opens;
  }

  static constexpr const wchar_t* kCommand = L"htmlfile\\shell\\open\\command";

 private:
  static constexpr const wchar_t* kPath = L"Software\\OctaroTest\\Classes";
  HKEY root_ = nullptr;
  std::vector<std::wstring> guarded_;
};

bool LooksLikeLink(const TmdURLLabel& label) {
  return label.Font() == label.LinkFont() && label.Cursor() == crHandPoint &&
         label.cursor().shape() == Qt::BitmapCursor;
}

bool LooksPassive(const TmdURLLabel& label) {
  return label.Font() == label.PassiveFont() && label.Cursor() == platform::crDefault &&
         label.cursor().shape() == Qt::ArrowCursor;
}

// A web link is a link where the registry names an open command for both
// web page extensions, by their class or, where they name none, their own.
TEST(WindowsRegistry, AWebLinkLooksAsTheOpenCommandsSay) {
  using TBuild = std::function<void(TTestClassesRoot&)>;
  const wchar_t* command = TTestClassesRoot::kCommand;
  const struct {
    const char* name;
    TBuild build;
    bool link;
  } cases[] = {
      {"a browser for both extensions", [](TTestClassesRoot& r) { r.RegisterBrowser(); }, true},
      {"nothing registered", [](TTestClassesRoot&) {}, false},
      {".htm of a class without a command",
       [](TTestClassesRoot& r) {
         r.RegisterBrowser();
         r.Set(L".htm", L"OctaroTest.Other");
       },
       false},
      {"a named class without a command hides the extension's own",
       [](TTestClassesRoot& r) {
         r.RegisterBrowser();
         r.Set(L".htm", L"OctaroTest.Bare");
         r.Set(L"OctaroTest.Bare", L"a class with no command");
         r.Set(L".htm\\shell\\open\\command", L"own.exe");
       },
       false},
      {"extensions that name no class have commands of their own",
       [](TTestClassesRoot& r) {
         r.Set(L".html\\shell\\open\\command", L"a.exe");  // no default value at all
         r.Set(L".htm", std::wstring());
         r.Set(L".htm\\shell\\open\\command", L"b.exe");
       },
       true},
      {"an empty command",
       [=](TTestClassesRoot& r) {
         r.RegisterBrowser();
         r.Set(command, std::wstring());
       },
       false},
      {"a command that is empty before its NUL",
       [=](TTestClassesRoot& r) {
         r.RegisterBrowser();
         const wchar_t text[] = L"\0browser.exe";
         r.Set(command, REG_SZ, text, sizeof text);
       },
       false},
      {"an expandable command, not expanded",
       [=](TTestClassesRoot& r) {
         r.RegisterBrowser();
         r.Set(command, L"%ProgramFiles%\\browser.exe", REG_EXPAND_SZ);
       },
       true},
      {"a command beyond ASCII",
       [=](TTestClassesRoot& r) {
         r.RegisterBrowser();
         r.Set(command, L"C:\\r\u00e4der\\\u20ac.exe");
       },
       true},
      {"keys that refuse only writing",
       [=](TTestClassesRoot& r) {
         r.RegisterBrowser();
         r.Refuse(L".html", KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
         r.Refuse(command, KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestClassesRoot root;
    c.build(root);
    TmdURLLabel label(nullptr);
    EXPECT_EQ(LooksLikeLink(label), c.link);
    EXPECT_EQ(LooksPassive(label), !c.link);
  }
}

// Asked for reading only, the label finds no command in a key that refuses
// it, and a passive look.
TEST(WindowsRegistry, ACommandKeyThatRefusesReadingCountsAsMissing) {
  TTestClassesRoot root;
  root.RegisterBrowser();
  if (!root.Refuse(TTestClassesRoot::kCommand, KEY_READ)) GTEST_SKIP() << "this system does not refuse the key";
  TmdURLLabel label(nullptr);
  EXPECT_TRUE(LooksPassive(label));
}

TEST(WindowsRegistry, ACommandThatIsNotTextLeavesTheConstructor) {
  TTestClassesRoot root;
  root.RegisterBrowser();
  const DWORD number = 42;
  root.Set(TTestClassesRoot::kCommand, REG_DWORD, &number, sizeof number);
  try {
    TmdURLLabel label(nullptr);
    ADD_FAILURE() << "the label was made";
  } catch (const platform::ERegistryException& error) {
    EXPECT_STREQ(error.what(), "The default value of registry key '\\htmlfile\\shell\\open\\command' is not text");
  }
}

std::optional<std::wstring> DefaultValue(HKEY root, const wchar_t* path) {
  wchar_t text[1024];
  DWORD size = sizeof text;
  if (RegGetValueW(root, path, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, text, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(text);
}

// The default value of a key, put back when the guard goes.
class TSavedDefault {
 public:
  TSavedDefault(HKEY root, const wchar_t* path) : root_(root), path_(path), value_(DefaultValue(root, path)) {}
  ~TSavedDefault() {
    if (value_)
      RegSetKeyValueW(root_, path_, nullptr, REG_SZ, value_->c_str(),
                      static_cast<DWORD>((value_->size() + 1) * sizeof(wchar_t)));
  }
  TSavedDefault(const TSavedDefault&) = delete;
  TSavedDefault& operator=(const TSavedDefault&) = delete;
  bool Had() const { return value_.has_value(); }

 private:
  HKEY root_;
  const wchar_t* path_;
  std::optional<std::wstring> value_;
};

// The file name of a program beside this one.
std::wstring Beside(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return (std::filesystem::path(self).parent_path() / name).wstring();
}

// With the system's registry as it is, a web link is a link; a click opens
// its address through the shell, the address one argument, with the program
// that the registry names for http: addresses (here one that logs what it
// is given).
TEST(WindowsDesktop, WebLinkLooksAndOpensAsTheRegistrySays) {
  const std::filesystem::path log = std::filesystem::temp_directory_path() / "octaro-opened.log";
  std::filesystem::remove(log);
  const wchar_t* kHttp = L"http\\shell\\open\\command";
  const TSavedDefault browser(HKEY_CLASSES_ROOT, kHttp);
  ASSERT_TRUE(browser.Had()) << "no program opens http: addresses";
  const std::wstring logger = L"\"" + Beside(OCTARO_URL_LOGGER) + L"\" \"%1\" \"" + log.wstring() + L"\"";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, kHttp, nullptr, REG_SZ, logger.c_str(),
                            static_cast<DWORD>((logger.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  TmdURLLabel label(nullptr);
  label.SetURL("www.example.com/");
  label.show();
  EXPECT_EQ(label.Font().Color, platform::clBlue);
  EXPECT_TRUE(label.font().underline());
  EXPECT_EQ(label.cursor().shape(), Qt::BitmapCursor);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
  const auto opened = [&] {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  QTRY_COMPARE_WITH_TIMEOUT(opened(), std::string("http://www.example.com/\n"), 20000);
  std::filesystem::remove(log);
  EXPECT_TRUE(platform::Shell().MailProgramAvailable());  // MAPI32.DLL loads
}

// The registry names a program for http: addresses that is not there: the
// shell gives the system's reason, shows no box of its own, and a link's
// click reports the address and that reason.
TEST(WindowsDesktop, AnAddressThatCannotBeOpenedGivesTheSystemsReason) {
  const wchar_t* kHttp = L"http\\shell\\open\\command";
  const TSavedDefault browser(HKEY_CLASSES_ROOT, kHttp);
  ASSERT_TRUE(browser.Had()) << "no program opens http: addresses";
  const std::wstring missing = L"\"C:\\octaro-missing\\browser.exe\" \"%1\"";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, kHttp, nullptr, REG_SZ, missing.c_str(),
                            static_cast<DWORD>((missing.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  const std::optional<std::string> reason = platform::Shell().Open("http://www.example.com/");
  ASSERT_TRUE(reason.has_value()) << "the missing program was started";
  ASSERT_FALSE(reason->empty());
  EXPECT_NE(reason->back(), '.');
  EXPECT_EQ(reason->find_first_of("\r\n"), std::string::npos);

  fakes::RecordedErrors errors;
  TmdURLLabel label(nullptr);
  label.SetLabelType(TmdLabelType::Link);
  label.SetURL("www.example.com/");
  label.show();
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(errors.Messages, std::vector<std::string>{"Cannot open 'http://www.example.com/': " + *reason + "."});
}

}  // namespace
}  // namespace octaro
