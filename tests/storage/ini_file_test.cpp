// The INI file on every system: reading, and writing that keeps everything else.
#include "ini_file_fixture.h"

namespace {

// The read before the first write finds no file and returns the default. The write then creates
// the file with just the section header and the key line, each ending in LF. The non-ASCII bytes
// of the value are stored as given.
TEST_F(IniFileTest, FirstWriteMakesTheFile) {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("LastFile", "1", ""), "");
    ini.WriteString("LastFile", "1", "/home/ayşe/kayıt 1.rec");
    EXPECT_EQ(FileText(path), "[LastFile]\n1=/home/ayşe/kayıt 1.rec\n");
    // A fresh IniFile reads the value back, so it comes from disk and not from the object that
    // wrote it.
    EXPECT_EQ(IniFile(path).ReadString("LastFile", "1", ""), "/home/ayşe/kayıt 1.rec");
}

TEST_F(IniFileTest, Reading) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"[LastFile]\n1=/a.rec\n", "/a.rec"},
        {"[lastfile]\r\n1=/a.rec\r\n", "/a.rec"},               // names ignore case; CRLF
        {"  [ LASTFILE ]  \n  1  =  /a b.rec  \n", "/a b.rec"}, // blanks around
        {"[LastFile]\n1=\"/a.rec\"\n", "\"/a.rec\""},           // no quoting
        {"[LastFile]\n1=a=b\n", "a=b"},
        {"[LastFile]\n1=\n", ""},
        {"[LastFile]\n10=/no.rec\n", "(default)"},
        {"[Other]\n1=/no.rec\n[LastFile]\nx=y\n", "(default)"},
        {"1=/no.rec\n[LastFile]\n", "(default)"},
        {"[LastFile]\n1=/first.rec\n1=/second.rec\n", "/first.rec"},
        {"[LastFile]\n1=/first.rec\n[LastFile]\n1=/second.rec\n", "/first.rec"},
        {"\xEF\xBB\xBF[LastFile]\n1=/bom.rec", "/bom.rec"},
        {"", "(default)"},
    };
    // Each case replaces the whole file, then reads LastFile/1 through a fresh IniFile, and the
    // text after << names the failing case. The cases show several rules: names ignore case and
    // surrounding blanks; quotes stay in the value; the value runs from the first '='; an empty
    // value is not the default; "10" does not match "1"; the first of two keys wins, even in a
    // repeated section; and a BOM is skipped.
    for (const auto& c : cases) {
        WriteText(path, c.text);
        EXPECT_EQ(IniFile(path).ReadString("LastFile", "1", "(default)"), c.value) << c.text;
    }
    // A missing file reads like an empty one: the default, and no error.
    EXPECT_EQ(IniFile(folder / "missing.ini").ReadString("LastFile", "1", "(default)"),
              "(default)");
}

TEST_F(IniFileTest, WritingKeepsEverythingElse) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"; ayarlar\n[Other]\na=1\n\n[LastFile]\n1=/old.rec\n2=x\n\n[Last]\nb=2\n",
         "; ayarlar\n[Other]\na=1\n\n[LastFile]\n1=/new.rec\n2=x\n\n[Last]\nb=2\n"},
        {"[lastfile]\r\nOne=1\r\n\r\n[Other]\r\na=1\r\n",
         "[lastfile]\r\nOne=1\r\n1=/new.rec\r\n\r\n[Other]\r\na=1\r\n"},
        {"[Other]\na=1", "[Other]\na=1\n[LastFile]\n1=/new.rec\n"},
        {"[Other]\r\na=1\r\n", "[Other]\r\na=1\r\n[LastFile]\r\n1=/new.rec\r\n"},
        {"[LastFile]", "[LastFile]\n1=/new.rec\n"},
        {"[LastFile]\n  1 = /old.rec  \nz=9", "[LastFile]\n1=/new.rec\nz=9"},
        {"\xEF\xBB\xBF[LastFile]\n1=/old.rec\n", "\xEF\xBB\xBF[LastFile]\n1=/new.rec\n"},
        // A bare CR at the end is the start of a line end, not part of the value before it.
        {"[LastFile]\r\n2=x\r", "[LastFile]\r\n2=x\r\n1=/new.rec\r\n"},
    };
    // The cases show several rules. Every untouched line, comments and blank lines included, is
    // kept byte for byte. An existing key's line is rewritten as "1=/new.rec". A missing key goes
    // after the section's last key and before its blank line. A missing section is appended at the
    // end. Added lines use the file's own line end, CRLF or LF, and get one in front when the
    // file's last line lacks it.
    for (const auto& c : cases) {
        WriteText(path, c.before);
        IniFile(path).WriteString("LastFile", "1", "/new.rec");
        EXPECT_EQ(FileText(path), c.after) << c.before;
    }
}

TEST_F(IniFileTest, ValuesTheFileCannotHoldAreRefused) {
    WriteText(path, "[LastFile]\n1=/old.rec\n");
    // A CR or LF in the value would split it over two lines and a later read would lose the rest,
    // so the write is refused.
    const std::string refused = "Unable to write to " + path + ": a line break cannot be stored";
    EXPECT_EQ(Error(path, "/a\nb.rec"), refused);
    EXPECT_EQ(Error(path, "/a\rb.rec"), refused);
    // Neither refused write touched the file.
    EXPECT_EQ(FileText(path), "[LastFile]\n1=/old.rec\n");
}

} // namespace
