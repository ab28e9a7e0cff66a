// The desktop hive, the link label and the shell against Windows' own
// registry (wine's, in the tests' prefix): keys written for the test and
// removed after it, and the program that opens http: addresses replaced by
// one that logs what it is given.
#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "controls/mdURLLabel.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "tests/support/fakes.h"

namespace octaro {
namespace {

// Keys under HKEY_CLASSES_ROOT that a test writes: gone before it starts
// and, with everything below them, after it ends.
class TTestKeys {
 public:
  explicit TTestKeys(std::initializer_list<const wchar_t*> tops) : tops_(tops) { Remove(); }
  ~TTestKeys() { Remove(); }
  TTestKeys(const TTestKeys&) = delete;
  TTestKeys& operator=(const TTestKeys&) = delete;

 private:
  void Remove() {
    for (const wchar_t* top : tops_) {
      RegDeleteTreeW(HKEY_CLASSES_ROOT, top);
      RegDeleteKeyW(HKEY_CLASSES_ROOT, top);  // a key that may not be read, not emptied first
    }
  }
  std::vector<const wchar_t*> tops_;
};

// Creates the key where needed and sets its default value.
void SetDefault(const wchar_t* path, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(key, nullptr, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(key);
}

void SetDefault(const wchar_t* path, const std::wstring& text, DWORD type = REG_SZ) {
  SetDefault(path, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

TEST(WindowsRegistry, TheOpenCommandOfAnExtensionFollowsItsClass) {
  const TTestKeys keys{L".octarotest", L"OctaroTest.Document"};
  SetDefault(L".octarotest", L"OctaroTest.Document");
  SetDefault(L"OctaroTest.Document\\shell\\open\\command", L"\"C:\\viewer.exe\" \"%1\"");
  EXPECT_EQ(GetShellOpenCommand(".octarotest"), "\"C:\\viewer.exe\" \"%1\"");
  EXPECT_EQ(GetShellOpenCommand(".OCTAROTEST"), "\"C:\\viewer.exe\" \"%1\"");  // keys ignore case
  EXPECT_EQ(GetShellOpenCommand(".octaromissing"), "");
}

TEST(WindowsRegistry, AClassWithoutACommandGivesNoneAndAnEmptyClassTheExtensionsOwn) {
  const TTestKeys keys{L".octarotest", L"OctaroTest.Bare"};
  SetDefault(L".octarotest", L"OctaroTest.Bare");
  SetDefault(L"OctaroTest.Bare", L"a class with no command");
  SetDefault(L".octarotest\\shell\\open\\command", L"own.exe");
  EXPECT_EQ(GetShellOpenCommand(".octarotest"), "");  // the class decides alone
  SetDefault(L".octarotest", std::wstring());
  EXPECT_EQ(GetShellOpenCommand(".octarotest"), "own.exe");
}

TEST(WindowsRegistry, ReadsTextTypesOnly) {
  const TTestKeys keys{L"OctaroTest.Values"};
  SetDefault(L"OctaroTest.Values\\sub", std::wstring());
  platform::TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\OctaroTest.Values"));
  EXPECT_EQ(registry.ReadDefaultString(), "");  // no default value
  SetDefault(L"OctaroTest.Values", L"%SystemRoot%\\x.exe", REG_EXPAND_SZ);
  EXPECT_EQ(registry.ReadDefaultString(), "%SystemRoot%\\x.exe");  // not expanded
  SetDefault(L"OctaroTest.Values", L"r\u00e4der \u20ac");
  EXPECT_EQ(registry.ReadDefaultString(),
            "r\xC3\xA4"
            "der \xE2\x82\xAC");
  const wchar_t twoTexts[] = L"ab\0cd";
  SetDefault(L"OctaroTest.Values", REG_SZ, twoTexts, sizeof twoTexts);
  EXPECT_EQ(registry.ReadDefaultString(), "ab");
  const DWORD number = 42;
  SetDefault(L"OctaroTest.Values", REG_DWORD, &number, sizeof number);
  EXPECT_THROW(registry.ReadDefaultString(), platform::ERegistryException);
}

// A key the user may not read counts as missing; the hive asks for reading
// only, so a key that refuses only writing opens.
TEST(WindowsRegistry, AKeyThatRefusesReadingCountsAsMissing) {
  const TTestKeys keys{L"OctaroTest.Refused", L"OctaroTest.ReadOnly"};
  const auto refuse = [](const wchar_t* path, REGSAM refused) {
    SetDefault(path, L"guarded");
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
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, WRITE_DAC, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor), ERROR_SUCCESS);
    RegCloseKey(key);
  };
  refuse(L"OctaroTest.Refused", KEY_READ);
  refuse(L"OctaroTest.ReadOnly", KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
  HKEY probe = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"OctaroTest.Refused", 0, KEY_READ, &probe) == ERROR_SUCCESS) {
    RegCloseKey(probe);
    GTEST_SKIP() << "this system does not refuse the key";
  }
  platform::TRegistry registry;
  EXPECT_FALSE(registry.OpenKey("\\OctaroTest.Refused"));
  ASSERT_TRUE(registry.OpenKey("\\OctaroTest.ReadOnly"));
  EXPECT_EQ(registry.ReadDefaultString(), "guarded");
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
