// INI files and the value the platform's reader gives for one key of each (buffer of 2048).
// Natively they check our reader; under Wine the same table is also read by the platform.
#pragma once

#include <string>
#include <vector>

namespace kolomir::test {

// A table of small INI files, each with a section and key to look up and the exact value a reader
// must return. IniCases builds the rows and Utf16Le encodes the one wide file among them. The rows
// cover trimming, quotes, comments, repeated names, line ends, encodings and values around the
// buffer limit, so a change in the reader shows up as a named case.
struct IniCase {
  const char* name;
  // A std::string and not a pointer, because some files contain zero bytes.
  std::string bytes;
  std::string section;
  std::string key;
  // Empty for a missing file, section or key as well as for an empty value; the lookup does not
  // tell them apart.
  std::string expected;
  // Separates a file that is absent from one that exists with no bytes, as both rows have empty
  // contents.
  bool fileExists = true;
};

// Writes the FF FE mark, then each character followed by a zero byte, so "s" becomes 73 00. This
// is correct for ASCII input only.
inline std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

inline std::vector<IniCase> IniCases() {
  // A buffer of 2048 holds 2047 characters and the terminator, so these 3000 are cut to 2047.
  const std::string longValue(3000, 'v');
  // Lengths on both sides of the limit. In quotes, 2046 characters come back whole, 2047 lose one
  // and 2048 give 2047, so a plain cut of the unquoted text at 2047 would fail the middle row.
  const std::string content2046(2046, 'q');
  const std::string content2047(2047, 'q');
  const std::string content2048(2048, 'q');
  // The first matching section and key decide, even when a later one has a value. The Ctrl-Z
  // literals are split before b because the hex escape would otherwise take that letter as a
  // digit. The NUL row gives its length, 16, to keep the bytes after the zero.
  return {
      {"plain", "[interface]\r\nback-image=a.jpg\r\n", "interface", "back-image", "a.jpg"},
      {"letter case", "[INTERFACE]\r\nBack-Image=a\r\n", "interface", "back-image", "a"},
      {"blanks around", "[s]\r\n  key  =   value  \r\n", "s", "key", "value"},
      {"tabs around", "[s]\r\n\tkey\t=\t value \t\r\n", "s", "key", "value"},
      {"inner blanks stay", "[s]\r\nkey=a  b\r\n", "s", "key", "a  b"},
      {"comment skipped", "[s]\r\n;key=no\r\nkey=yes\r\n", "s", "key", "yes"},
      {"comment only", "[s]\r\n;key=no\r\n", "s", "key", ""},
      {"double quotes", "[s]\r\nkey=\"quoted value\"\r\n", "s", "key", "quoted value"},
      {"single quotes", "[s]\r\nkey='v'\r\n", "s", "key", "v"},
      {"quotes keep blanks", "[s]\r\nkey=\" v \"\r\n", "s", "key", " v "},
      {"mismatched quotes", "[s]\r\nkey=\"v'\r\n", "s", "key", "\"v'"},
      {"lone quote", "[s]\r\nkey=\"\r\n", "s", "key", "\""},
      {"empty quotes", "[s]\r\nkey=\"\"\r\n", "s", "key", ""},
      {"quotes inside", "[s]\r\nkey=a\"b\"\r\n", "s", "key", "a\"b\""},
      {"first key wins", "[s]\r\nkey=first\r\nKEY=second\r\n", "s", "key", "first"},
      {"key without =", "[s]\r\nkey\r\nkey=later\r\n", "s", "key", ""},
      {"first section only", "[s]\r\na=1\r\n[t]\r\n[s]\r\nkey=late\r\n", "s", "key", ""},
      {"repeated section", "[s]\r\nkey=1\r\n[s]\r\nkey=2\r\n", "s", "key", "1"},
      {"missing section", "[t]\r\nkey=1\r\n", "s", "key", ""},
      {"missing key", "[s]\r\nother=1\r\n", "s", "key", ""},
      {"missing file", "", "s", "key", "", false},
      {"empty file", "", "s", "key", ""},
      {"value over 2047", "[s]\r\nkey=" + longValue + "\r\n", "s", "key",
       longValue.substr(0, 2047)},
      {"value of 2048", "[s]\r\nkey=" + content2048, "s", "key", content2047},
      {"quoted 2046", "[s]\r\nkey=\"" + content2046 + "\"", "s", "key", content2046},
      {"quoted 2047", "[s]\r\nkey=\"" + content2047 + "\"", "s", "key", content2046},
      {"quoted 2048", "[s]\r\nkey=\"" + content2048 + "\"", "s", "key", content2047},
      {"no line end", "[s]\r\nkey=end", "s", "key", "end"},
      {"CR-only lines", "[s]\rkey=cr\rother=x\r", "s", "key", "cr"},
      {"LF-only lines", "[s]\nkey=lf\n", "s", "key", "lf"},
      {"UTF-8 mark", "\xEF\xBB\xBF[s]\r\nkey=bom\r\n", "s", "key", "bom"},
      {"UTF-16 mark", Utf16Le("[s]\r\nkey=wide\r\n"), "s", "key", "wide"},
      {"= in value", "[s]\r\nkey=a=b==c\r\n", "s", "key", "a=b==c"},
      {"empty value", "[s]\r\nkey=\r\nkey=2\r\n", "s", "key", ""},
      {"blank in brackets", "[ s ]\r\nkey=1\r\n", "s", "key", "1"},
      {"text after bracket", "[s] note\r\nkey=1\r\n", "s", "key", "1"},
      {"bracket not closed", "[s\r\nkey=1\r\n", "s", "key", ""},
      {"key named [", "[s]\r\n[key=1\r\n", "s", "[key", "1"},
      {"last bracket counts", "[s]x]\r\nkey=1\r\n", "s]x", "key", "1"},
      {"keys before sections", "key=1\r\n[s]\r\nkey=2\r\n", "s", "key", "2"},
      {"indented header", "  [s]\r\n  key=1\r\n", "s", "key", "1"},
      {"Ctrl-Z at line end", "[s]\r\nkey=v\x1A\r\n", "s", "key", "v"},
      {"Ctrl-Z inside",
       "[s]\r\nkey=a\x1A"
       "b\r\n",
       "s", "key",
       "a\x1A"
       "b"},
      {"blank lines", "[s]\r\n\r\n   \r\n\r\nkey=1\r\n", "s", "key", "1"},
      {"key with a blank", "[s]\r\nmy key=1\r\n", "s", "my key", "1"},
      {"key asked with blanks", "[s]\r\nkey=1\r\n", " s ", " key ", "1"},
      {"blank before =", "[s]\r\nkey =1\r\n", "s", "key", "1"},
      {"other case first", "[S]\r\n[s]\r\nkey=1\r\n", "s", "key", ""},
      {"Windows-1250 bytes", "[s]\r\nkey=\xB3\xB9ka \x8C\xE6\r\n", "s", "key",
       "\xB3\xB9ka \x8C\xE6"},
      {"NUL in value", std::string("[s]\r\nkey=ab\0cd\r\n", 16), "s", "key", "ab"},
  };
}

}  // namespace kolomir::test
