// The list file's records, the natural order of unit names and the written
// form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/vocabulary.h"

namespace kicklex::core {
namespace {

using namespace std::literals;
using Pairs = std::vector<VocablePair>;

// Feeds list texts to the parser and to the reader that takes a list in pieces, and expects the
// same units, pairs and error from both. The reader is given a factory rather than a text, because
// it reads a UTF-8 list twice and needs a new source from the start each time; several tests count
// those calls or change the text between them. The remaining tests cover sorting unit names,
// writing a list so that it reads back the same, and the snapshot that is compared with a map of
// units.
struct ReadCase {
  const char* name;
  std::string_view text;
  std::vector<std::string> order;
  VocUnits units;
  ListError error = ListError::none;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadList : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadList, KeepsTheRecordsAsTheFormatDefinesThem) {
  const ParsedList parsed = parse_vocabulary(GetParam().text);
  EXPECT_EQ(parsed.error, GetParam().error);
  EXPECT_EQ(parsed.content.unit_order, GetParam().order);
  EXPECT_EQ(parsed.content.units, GetParam().units);
}

const Pairs domus{{"domus", "house"}};
// The byte order mark is a literal of its own because a hex escape takes in every hex digit that
// follows: "\xBF1" would be one escape. The text with a NUL byte needs the sv suffix, since a view
// made from a plain char pointer would end at the NUL.
const ReadCase read_cases[] = {
    {"Comma", "1,domus,house\n", {"1"}, {{"1", domus}}},
    {"Semicolon", "1;domus;house\n", {"1"}, {{"1", domus}}},
    {"Tab", "1\tdomus\thouse\n", {"1"}, {{"1", domus}}},
    {"Mixed", "1;domus,house", {"1"}, {{"1", domus}}},
    {"CrLfLikeLf", "1,domus,house\r\n1,via,road\r\n", {"1"}, {{"1", {{"domus", "house"}, {"via", "road"}}}}},
    {"LoneCr", "1,domus,house\r2,via,road", {"1", "2"}, {{"1", domus}, {"2", {{"via", "road"}}}}},
    {"LastLineWithoutEnd", "1,a,b\n1,c,d", {"1"}, {{"1", {{"a", "b"}, {"c", "d"}}}}},
    {"EmptyThirdFieldSkipped", "1,domus,,house\n2,a,b\n", {"2"}, {{"2", {{"a", "b"}}}}},
    {"FieldsAfterTheThirdIgnored", "1,domus,house,extra,more\n", {"1"}, {{"1", domus}}},
    {"TooFewFieldsSkipped", "1,domus\n,a,b\nx\n\n2,a,b\n", {"2"}, {{"2", {{"a", "b"}}}}},
    {"HeaderLineIsARecord", "unit,vocable,translation\n", {"unit"}, {{"unit", {{"vocable", "translation"}}}}},
    {"SpacesAndQuotesBelongToTheField",
     "1,domus,house\n 1,\"via\", 'road' \n",
     {"1", " 1"},
     {{"1", domus}, {" 1", {{"\"via\"", " 'road' "}}}}},
    {"ByteOrderMarkStaysWithTheFirstUnit",
     "\xEF\xBB\xBF"
     "1,a,b\n1,c,d\n",
     {"\xEF\xBB\xBF"
      "1",
      "1"},
     {{"\xEF\xBB\xBF"
       "1",
       {{"a", "b"}}},
      {"1", {{"c", "d"}}}}},
    {"SpreadUnitOneRowPairsInOrder",
     "B,1,2\nA,3,4\nB,5,6\nB,1,2\n",
     {"B", "A"},
     {{"B", {{"1", "2"}, {"5", "6"}, {"1", "2"}}}, {"A", {{"3", "4"}}}}},
    {"LongFields",
     "unit,abcdefghijklmnopqrstuvwxyz0123456789,ok\n",
     {"unit"},
     {{"unit", {{"abcdefghijklmnopqrstuvwxyz0123456789", "ok"}}}}},
    {"NonAscii", "Caput I,ἄνθρωπος,Mensch\n", {"Caput I"}, {{"Caput I", {{"ἄνθρωπος", "Mensch"}}}}},
    {"EmptyFile", "", {}, {}, ListError::no_records},
    {"NoRecord", "just text\nno separators here\n", {}, {}, ListError::no_records},
    {"NotUtf8", "1,caf\xe9,coffee\n", {}, {}, ListError::not_utf8},
    {"NulByte", "1,a\0,b\n"sv, {}, {}, ListError::not_utf8},
};
// Gives a text in pieces of at most `size` bytes, as reading a file may.
ReadPiece pieces_of(std::string_view text, std::size_t size) {
  // The captured view is what is still to be given, hence `mutable`. Once it is empty the function
  // returns 0, which ends the reading. The view owns nothing, so the text must outlive the reader.
  return [text, size](char* buffer, std::size_t room) mutable -> std::ptrdiff_t {
    const std::size_t n = std::min({size, room, text.size()});
    text.copy(buffer, n);
    text.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
  };
}

// A list that comes in pieces reads as the whole text does, wherever the
// pieces end: inside a CR LF, a character or a field.
TEST_P(ReadList, InPiecesAsAWhole) {
  // With size 1 every CR LF and every character of several bytes is split, while 64 gives the
  // shorter lists in one piece.
  for (const std::size_t size : {1, 2, 3, 7, 64}) {
    const auto parsed = read_vocabulary([&] { return pieces_of(GetParam().text, size); });
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->error, GetParam().error) << size;
    EXPECT_EQ(parsed->content.unit_order, GetParam().order) << size;
    EXPECT_EQ(parsed->content.units, GetParam().units) << size;
  }
}

// A list whose file changes between the two readings: the second reading
// meets another version. The result is that version's list where it has the
// same records, and no list otherwise; never the pairs of one version in the
// units of the other, nor text that the first reading did not check.
TEST(ReadList, AListThatChangesBetweenTheReadings) {
  const std::string before = "1,domus,house\n1,via,road\n2,aqua,water\n";
  // The CR LF row changes bytes but no record, so it must still give a list. The last row keeps
  // the unit names, the pair counts and every length (water becomes wates), so a comparison of
  // sizes alone would not notice it.
  const struct {
    const char* what;
    std::string after;
    bool list;
  } cases[] = {
      {"unchanged", before, true},
      {"only a line that is no record", "# from the teacher\n" + before + "\n", true},
      {"CR LF line ends", "1,domus,house\r\n1,via,road\r\n2,aqua,water\r\n", true},
      {"grown", before + "2,ignis,fire\n", false},
      {"shrunk", "1,domus,house\n", false},
      {"emptied", "", false},
      {"replaced, same units and counts", "1,a,b\n1,c,d\n2,e,f\n", false},
      {"a pair moved to another unit", "1,domus,house\n2,via,road\n2,aqua,water\n", false},
      {"a new unit", "1,domus,house\n1,via,road\n3,aqua,water\n", false},
      {"no longer UTF-8", "1,domus,house\n1,via,road\n2,aqu\xe0,water\n", false},
      {"the same bytes, one letter changed", "1,domus,house\n1,via,road\n2,aqua,wates\n", false},
  };
  for (const auto& c : cases) {
    int readings = 0;
    // The counter chooses the version: the first call of the factory hands out `before`, the
    // second `after`. Pieces of 5 bytes make the records span several reads.
    const auto parsed =
        read_vocabulary([&] { return pieces_of(readings++ == 0 ? std::string_view(before) : c.after, 5); });
    // Two readings are expected for the refused rows too: a change ends in no list, not in a third
    // attempt.
    EXPECT_EQ(readings, 2) << c.what;
    ASSERT_EQ(parsed.has_value(), c.list) << c.what;
    if (parsed) {
      EXPECT_EQ(parsed->error, ListError::none) << c.what;
      EXPECT_EQ(parsed->content.units, parse_vocabulary(before).content.units) << c.what;
      EXPECT_EQ(parsed->content.unit_order, (std::vector<std::string>{"1", "2"})) << c.what;
    }
  }
}

TEST(ReadListFile, ReadsAFileInPieces) {
  const std::string path = testing::TempDir() + "kicklex-list.csv";
  std::string text;
  // About 3.5 MB of text, with both separators in each line and CR LF ends. The numbered vocables
  // make every pair different, so a lost, doubled or misplaced one shows in the comparison below.
  for (int i = 0; i < 200000; ++i) text += "Unit " + std::to_string(i % 7) + ";v" + std::to_string(i) + "\tt\r\n";
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  const auto read = read_vocabulary_file(path);
  // Removed before the first assertion, so that a failing one leaves no file behind.
  std::remove(path.c_str());
  ASSERT_TRUE(read);
  const ParsedList whole = parse_vocabulary(text);
  EXPECT_EQ(read->content.unit_order, whole.content.unit_order);
  EXPECT_EQ(read->content.units, whole.content.units);
  // 200000 is 7 * 28571 + 3, so units 0 to 2 get one pair more and units 3 to 6 have 28571 each.
  EXPECT_EQ(read->content.units.at("Unit 3").size(), 28571u);
}

// A list in UTF-8 is read twice, for the units' sizes and then the pairs;
// one in another encoding once, and its bytes come back for the conversion.
TEST(ReadListFile, AListNotInUtf8IsReadOnceAndItsBytesComeBack) {
  // The UTF-16 text is given its length, 2 bytes of byte order mark and 5 characters of 2 bytes,
  // because a string made from the bare literal would end at the first NUL.
  struct Case {
    const char* what;
    std::string text;
    int readings;
    ListError error;
  } cases[] = {
      {"UTF-8", "Lektion 1,Käse,cheese\n", 2, ListError::none},
      {"Windows-1252 on the last line", "Lektion 1,Brot,bread\nLektion 1,K\xe4se,cheese\n", 1, ListError::not_utf8},
      {"UTF-16",
       std::string("\xff\xfe"
                   "1\0,\0a\0,\0b\0",
                   12),
       1, ListError::not_utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int readings = 0;
    const auto read = read_vocabulary([&]() -> ReadPiece {
      // Each call starts a reader with its own position at 0, so counting the calls counts the
      // readings.
      ++readings;
      // A few bytes at a time, as a slow file gives them.
      return [&c, at = std::size_t{0}](char* buffer, std::size_t size) mutable -> std::ptrdiff_t {
        const std::size_t n = std::min<std::size_t>({size, 3, c.text.size() - at});
        std::copy_n(c.text.data() + at, n, buffer);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
      };
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(readings, c.readings);
    EXPECT_EQ(read->error, c.error);
    // All bytes must come back, also those that were read before the text proved not to be UTF-8:
    // in the Windows-1252 row the first line is plain ASCII and only the second has the odd byte.
    EXPECT_EQ(read->unconverted, c.error == ListError::not_utf8 ? c.text : "");
  }
}

TEST(ReadListFile, AFailingReadIsNoList) {
  // A null reader or a negative count gives no result at all. That differs from a list that was
  // read but is unusable, which comes back with its `error` set.
  EXPECT_FALSE(read_vocabulary([]() -> ReadPiece { return nullptr; }));
  EXPECT_FALSE(read_vocabulary([]() -> ReadPiece { return [](char*, std::size_t) -> std::ptrdiff_t { return -1; }; }));
  EXPECT_FALSE(read_vocabulary_file("/nonexistent/list.csv"));
  EXPECT_FALSE(read_vocabulary_file("/"));
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReadList, testing::ValuesIn(read_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NaturalOrder, SortsAsTheExamplesSay) {
  // The 23 and 24 digit names do not fit into 64 bits, so digit runs cannot be compared by
  // converting them to such integers. The umlaut row needs case folding beyond ASCII: Ü and ü
  // count as the same letter, so the numbers 1 and 2 decide, and both names come after Zebra.
  struct Case {
    std::vector<std::string> names, sorted;
  } cases[] = {
      {{"Unit 10", "unit 9", "Unit 2"}, {"Unit 2", "unit 9", "Unit 10"}},
      {{"a", "10", "2"}, {"2", "10", "a"}},
      {{"a1", "a"}, {"a", "a1"}},
      {{"B07", "b7", "a"}, {"a", "B07", "b7"}},  // equal keys keep their order
      {{"b7", "B07"}, {"b7", "B07"}},
      {{"x010", "x9", "x0010"}, {"x9", "x010", "x0010"}},  // leading zeros do not count
      {{"Übung 2", "übung 1", "Zebra"}, {"Zebra", "übung 1", "Übung 2"}},
      {{"99999999999999999999999", "100000000000000000000000"},
       {"99999999999999999999999", "100000000000000000000000"}},
      {{"2 b", "2 a", "2"}, {"2", "2 a", "2 b"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> names = c.names;
    sort_natural(names);
    EXPECT_EQ(names, c.sorted);
  }
  // Neither name is less than the other, so they are equal as keys. The two rows with b7 and B07
  // in either order therefore pass only if the sort is stable.
  EXPECT_FALSE(natural_less("b7", "B07"));
  EXPECT_FALSE(natural_less("B07", "b7"));
  EXPECT_TRUE(natural_less("a", "a1"));
}

TEST(WriteList, OnlyCompletePairsUnitByUnit) {
  VocUnits units{{"2", {{"a", "b"}, {"", "x"}, {"y", ""}}}, {"1", {{"c", "d"}}}, {"3", {{"", ""}}}};
  // The lines follow the order of the names given. Unit 2 keeps one of its three pairs; unit 3 has
  // only an empty pair and leaves no line, so such a unit is gone when the file is read again.
  EXPECT_EQ(format_vocabulary({"1", "2", "3", "4"}, units), "1,c,d\n2,a,b\n");
  EXPECT_EQ(units.count("4"), 1u) << "looking a name up adds it";
  EXPECT_EQ(format_vocabulary({"1"}, units, "\r\n"), "1,c,d\r\n");
}

TEST(WriteList, WhatIsWrittenReadsBackTheSame) {
  VocUnits units{
      {"Unit 10", {{"x", "y"}}}, {"unit 9", {{"domus", "house"}, {"via", "road"}}}, {"Unit 2", {{"a", "b"}}}};
  std::vector<std::string> names{"Unit 10", "unit 9", "Unit 2"};
  // Parsing gives the units in the order of their first lines, which is the order they were
  // written in, so `names` can be compared directly below.
  sort_natural(names);
  const ParsedList again = parse_vocabulary(format_vocabulary(names, units));
  EXPECT_EQ(again.error, ListError::none);
  EXPECT_EQ(again.content.unit_order, names);
  EXPECT_EQ(again.content.units, units);
}

// The editor's snapshot of a list must see every change the map comparison
// sees: names, the number, order and text of pairs, and where one text ends
// and the next begins.
TEST(Snapshot, TellsEveryChangeAndGivesTheMapBack) {
  Pairs many;
  for (int i = 0; i < 200; ++i) many.push_back({"v" + std::to_string(i), "t"});
  const VocUnits base{{"", {}}, {"long", {{std::string(300, 'x'), "ü"}}}, {"many", many}, {"u", {{"ab", "c"}}}};
  const VocUnitsSnapshot snapshot = base;
  EXPECT_TRUE(snapshot.equals(base));
  EXPECT_EQ(snapshot.units(), base);

  // Several changes keep the sizes the same, so the texts themselves must be compared: swapping
  // two pairs, replacing the last x by y, and turning "ab", "c" into "a", "bc", where even the
  // joined text stays "abc".
  const std::vector<std::function<void(VocUnits&)>> changes{
      [](VocUnits& u) { u["new"]; },
      [](VocUnits& u) { u.erase(""); },
      [](VocUnits& u) { u.erase("u"); },
      [](VocUnits& u) { u["v"] = std::move(u["u"]), u.erase("u"); },
      [](VocUnits& u) {
        u["u"].push_back({"", ""});
      },
      [](VocUnits& u) { u["many"].pop_back(); },
      [](VocUnits& u) { std::swap(u["many"][0], u["many"][1]); },
      [](VocUnits& u) {
        u["u"][0] = {"a", "bc"};
      },
      [](VocUnits& u) { u["long"][0].vocable.back() = 'y'; },
      [](VocUnits& u) { u["long"][0].translation += "x"; },
      [](VocUnits& u) { u.clear(); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    VocUnits changed = base;
    changes[i](changed);
    EXPECT_FALSE(snapshot.equals(changed)) << "change " << i;
    EXPECT_TRUE(VocUnitsSnapshot(changed).equals(changed)) << "change " << i;
  }
  EXPECT_TRUE(VocUnitsSnapshot().equals({}));
  // A unit with an empty name and no pairs contains no text, yet it must not look like an empty
  // list.
  EXPECT_FALSE(VocUnitsSnapshot().equals({{"", {}}}));
}

}  // namespace
}  // namespace kicklex::core
