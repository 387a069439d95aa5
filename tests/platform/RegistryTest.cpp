/*
 * Exercises a registry kept in a text file, with backslash-separated keys as sections and typed
 * values as lines. The tests write through TRegistry and then look from two sides: through its
 * read methods, often with other letter case, and at the raw bytes of the file. They share one
 * file, named by an environment variable, and the comparisons of its whole text need it to be
 * without other keys when a test begins.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

std::string RegistryText() { return ReadFileBytes(RegistryFileName()); }

}  // namespace

TEST(Registry, UsesTheFileTheEnvironmentNames)
{
    EXPECT_EQ(RegistryFileName(), (TestRoot() / "registry.ini").string());
}

TEST(Registry, OpensAndCreatesKeys)
{
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey("Software\\Kelmoor\\TovStudio", false));
    // The failed open above must not have created the parents on its way.
    EXPECT_FALSE(reg.KeyExists("\\Software"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kelmoor\\TovStudio", true));
    // The leading backslash marks a path from the root and is dropped from the current path.
    EXPECT_EQ(reg.CurrentPath(), "Software\\Kelmoor\\TovStudio");
    EXPECT_TRUE(reg.KeyExists("\\SOFTWARE\\kelmoor"));  // parents exist with their children
    // A key matches by whole path parts: "Kel" is just the beginning of "Kelmoor".
    EXPECT_FALSE(reg.KeyExists("\\Software\\Kel"));
    // Creating a key reaches the file at once, and the parents get no section of their own.
    EXPECT_EQ(RegistryText(), "[Software\\Kelmoor\\TovStudio]\r\n");

    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey("software", false));
    ASSERT_TRUE(reg.OpenKey("Hadrix\\TovClassic", true));  // relative to the open key
    EXPECT_EQ(reg.CurrentPath(), "software\\Hadrix\\TovClassic");
}

TEST(Registry, ValuesKeepTheirTypesAndNamesIgnoreCase)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Quillmarsh\\TovPatcher", true));
    reg.WriteString("RUNTIMEPACKAGEPATH", "/home/u/QEL");
    reg.WriteInteger("Count", -5);
    reg.WriteBool("AssistantDejaLance", true);
    // The length is given because the data has zero bytes; its five bytes appear below as the ten
    // hex digits 2C000000FF.
    reg.WriteBinaryData("FormZynMain_Placement", std::string("\x2C\0\0\0\xFF", 5));

    // A second object sees the values while the first is still open, with no closing or flushing
    // between.
    TRegistry other;
    ASSERT_TRUE(other.OpenKey("\\software\\QUILLMARSH\\tovpatcher", false));
    EXPECT_TRUE(other.ValueExists("RuntimePackagePath"));
    EXPECT_EQ(other.ReadString("RuntimePackagePath"), "/home/u/QEL");
    EXPECT_EQ(other.ReadInteger("count"), -5);
    EXPECT_TRUE(other.ReadBool("assistantdejalance"));
    EXPECT_EQ(other.ReadInteger("AssistantDejaLance"), 1);  // booleans are 32-bit integers
    EXPECT_EQ(other.ReadBinaryData("formzynmain_placement"), std::string("\x2C\0\0\0\xFF", 5));
    EXPECT_EQ(other.GetDataType("Count"), TRegistry::TDataType::Integer);
    EXPECT_EQ(other.GetDataType("Nothing"), TRegistry::TDataType::None);

    other.WriteString("runtimepackagepath", "/other");  // one value, under its first spelling
    EXPECT_EQ(RegistryText(),
              "[Software\\Quillmarsh\\TovPatcher]\r\n"
              "RUNTIMEPACKAGEPATH=string:/other\r\n"
              "Count=integer:-5\r\n"
              "AssistantDejaLance=boolean:1\r\n"
              "FormZynMain_Placement=binary:2C000000FF\r\n");
}

TEST(Registry, MissingValuesAndWrongTypes)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kelmoor\\TovStudio", true));
    // A missing string reads as empty, while a missing integer or binary value throws.
    EXPECT_EQ(reg.ReadString("Missing"), "");
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    EXPECT_THROW(reg.ReadBinaryData("Missing"), ERegistryException);
    reg.WriteString("Name", "12");
    // Types are not converted, even where the text "12" would make a valid number.
    EXPECT_THROW(reg.ReadInteger("Name"), ERegistryException);
    reg.WriteInteger("Number", 12);
    EXPECT_THROW(reg.ReadString("Number"), ERegistryException);
    EXPECT_TRUE(reg.DeleteValue("NAME"));
    EXPECT_FALSE(reg.DeleteValue("Name"));
    EXPECT_FALSE(reg.ValueExists("Name"));
    EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"Number"});
}

TEST(Registry, StringsSurviveExactly)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Key", true));
    // Texts that a file of lines could easily damage: a final backslash, blanks at the ends, a
    // line break, quotes, letters outside ASCII and nothing at all.
    for (const std::string& text : {std::string("C:\\"), std::string(" lead and trail  "), std::string("100%\r\nnext"),
                                   std::string("\"quoted\""), std::string("é€日本"), std::string("")}) {
        reg.WriteString("Value", text);
        EXPECT_EQ(reg.ReadString("Value"), text);
    }
}

TEST(Registry, ReadsHandWrittenAndCorruptLines)
{
    // A value without a type prefix counts as a string. The bad number and the odd count of hex
    // digits, three in 2C0, do not prevent opening the key; they throw when read.
    WriteFileBytes(RegistryFileName(),
                   "[Software\\Kelmoor\\TovStudio]\nProjectBasePath=/home/u/Projets\nFullScreenFlag=integer:x\n"
                   "Placement=binary:2C0\ngarbage line\n");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kelmoor\\TovStudio", false));
    EXPECT_EQ(reg.ReadString("ProjectBasePath"), "/home/u/Projets");
    EXPECT_THROW(reg.ReadBool("FullScreenFlag"), ERegistryException);
    EXPECT_THROW(reg.ReadBinaryData("Placement"), ERegistryException);
    reg.WriteBool("ShowTitleFlag", false);
    // Writing another value keeps the line that could not be understood, now ended by CRLF.
    EXPECT_NE(RegistryText().find("garbage line\r\n"), std::string::npos);
}

TEST(Registry, MakesTheConfigurationFolderWhenWriting)
{
    const auto file = TestFolder() / "config" / "TovStudio" / "registry.ini";
    setenv("TOVSTUDIO_REGISTRY", file.c_str(), 1);
    TRegistry reg;
    EXPECT_TRUE(reg.OpenKey("\\Software\\Kelmoor\\TovStudio", true));
    reg.WriteString("MaterialPath", "/");
    // Put back before the file is compared, since later tests in this process use the shared name.
    // The expectation on OpenKey does not end the test, so its failure still leads here.
    setenv("TOVSTUDIO_REGISTRY", (TestRoot() / "registry.ini").c_str(), 1);
    EXPECT_EQ(ReadFileBytes(file), "[Software\\Kelmoor\\TovStudio]\r\nMaterialPath=string:/\r\n");
}
