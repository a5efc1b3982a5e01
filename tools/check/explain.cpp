/*
 * Turns a problem code into the long text that tells an author what is wrong, what the menu then
 * shows and how to mend it. One constant table holds the wording, and both public functions read
 * it from top to bottom: Explain searches it for one code and builds the printed text,
 * ExplainedCodes copies out the codes alone. Since they share the table, a row added there is
 * found by the one and listed by the other with no further change. No state is kept between calls,
 * so they can be called in any order.
 */
#include "explain.h"

namespace kolomir::check {
namespace {

// One row of the table, made of pointers to string literals, so nothing is copied or freed. The
// members are filled by position: a row with two strings swapped still compiles and prints them
// under the wrong label. None may be null, because Explain compares, joins and dereferences them
// without a test; a part that does not apply is written as "".
struct Explanation {
  // The key Explain looks up. The checks pass the same words as plain literals, for instance
  // "mask-key" in CheckMask and "overlap" in CheckOverlaps, so the compiler does not notice when
  // one side is renamed: Explain would then return "" for a code that a check still raises.
  const char* code;
  const char* text;   // what is wrong and what the user sees
  // May hold line breaks, which Indented lines up. An empty one drops both examples from the
  // output, as in the check-stopped row.
  const char* fault;  // an example of the fault
  // Printed whenever fault is not empty, with no test of its own: a fault with an empty fix would
  // end the text in a bare "Fix:" label.
  const char* fix;    // the same, mended
};

// The order of the rows matters only to ExplainedCodes, which returns it. A code may stand only
// once, since Explain stops at the first match and a second row would never be shown. Several
// numbers in the texts repeat limits coded in layout_checks.cpp and have to change together with
// them: the panel's 320 x 450, the background's 800 x 600 and 1024 x 768, half of the drawing for
// mask-key, twice the size for bad-2x. Marks such as <LF> and <blank> are spelled out so that the
// reader sees characters that would not show.
const Explanation kExplanations[] = {
    {"no-description",
     "The disc folder has no cdmenu\\menu.ini. The menu then shows \"'' is not a valid integer "
     "value.\" and a grey window without buttons.",
     "DISC\\kolomir.exe, DISC\\menu.ini", "DISC\\kolomir.exe, DISC\\cdmenu\\menu.ini"},
    {"load-error",
     "The menu's loader stops at an error and shows it in a box; it reads no further entries, "
     "loads no background (a grey 678 x 490 window) and makes buttons only for the entries read "
     "before. The report names the key or line.",
     "PIC=40,100 cdmenu\\games", "PIC=40 100 cdmenu\\games"},
    {"line-ends",
     "menu.ini has lines ending in LF alone, as Linux and macOS editors save. The menu ends a "
     "line only at CR, so it reads such lines as one: it misses [SECTIONS] or merges entries, "
     "and shows no buttons or too few.",
     "PIC=40 100 cdmenu\\games<LF>HTML=...<LF>",
     "PIC=40 100 cdmenu\\games<CR><LF>HTML=...<CR><LF>"},
    {"no-entries",
     "The menu reads no entries: there is no [SECTIONS] line (or it is the file's last line), or "
     "nothing follows it. The menu shows its background without buttons.",
     "[interface] ... PIC=40 100 cdmenu\\games",
     "[interface] ... [SECTIONS] PIC=40 100 cdmenu\\games"},
    {"ignored-line",
     "A line meant for an entry's key that the loader does not match: a blank before \"=\", an "
     "indented key, or no \"=\". The menu ignores the line; what it loses is said (no button, "
     "no page, no Run button, no sound).",
     "PIC =20 140 cdmenu\\games   or   \"  HTML=games.htm\"", "PIC=20 140 cdmenu\\games"},
    {"unknown-key",
     "A key a letter or two off one the menu knows. The menu ignores the line; the report says "
     "what is lost and the key meant.",
     "HTLM=cdmenu\\pages\\games.htm   or   back-imgae=cdmenu\\back.jpg",
     "HTML=cdmenu\\pages\\games.htm   or   back-image=cdmenu\\back.jpg"},
    {"merged-entries",
     "Only a blank line separates entries. Two PIC lines with no blank line between them make "
     "one button (the later PIC) with the other lines of both; a comment line separates nothing. "
     "A block without a picture (no PIC, or PIC without a name) makes no button and gives its "
     "lines to the next entry.",
     "PIC=40 100 cdmenu\\games\nRUN=EXIT\n; ----\nPIC=40 200 cdmenu\\quit",
     "PIC=40 100 cdmenu\\games\nRUN=EXIT\n\nPIC=40 200 cdmenu\\quit"},
    {"missing-key",
     "A key of [interface] is missing or empty: for back-image the menu shows \"Unknown picture "
     "file extension (.)\" and a grey window; for back-info-image the panel gets no buttons.",
     "[interface] without back-image=", "back-image=cdmenu\\back.jpg"},
    {"bad-value",
     "A value the menu reads otherwise than it looks: mouse-hip-hop takes numbers only (true is "
     "off); RUN=EXIT with blanks around it is not the word EXIT, so the button does nothing.",
     "mouse-hip-hop=true   or   RUN=EXIT<blank>", "mouse-hip-hop=1   or   RUN=EXIT"},
    {"missing-file",
     "A file that menu.ini, a page or a link names is not on the disc: a button's mask or "
     "picture (the menu shows \"Cannot open file ...\" and makes no further buttons), a Run or "
     "Install file (\"Brak pliku\"), a page's picture (a placeholder) or style sheet (the page "
     "without its style).",
     "PIC=40 100 cdmenu\\gamez   (the files are cdmenu\\games_0.bmp, ...)",
     "PIC=40 100 cdmenu\\games"},
    {"missing-folder", "A folder that html-root or an E!: link names is not on the disc.",
     "<a href=\"E!:demos\\\">", "<a href=\"E!:dema\\\">, naming the folder as it is on the disc"},
    {"missing-page",
     "A page an entry or a link names is not on the disc: the menu shows \"Can't locate file: "
     "...\" and opens no panel (or stays on the page).",
     "HTML=cdmenu\\pages\\gry.htm", "HTML=cdmenu\\pages\\games.htm"},
    {"missing-anchor", "A link names an anchor the page does not have: the page opens at its top.",
     "<a href=\"more.htm#top\"> and no <a name=\"top\"> in more.htm",
     "<a name=\"top\"> in more.htm"},
    {"not-a-file", "RUN, INSTALL or RUN!: names a folder: the menu says \"Brak pliku\".",
     "RUN=games", "RUN=games\\play.exe"},
    {"has-arguments",
     "RUN or INSTALL holds arguments after the file: the menu takes the whole value as the file "
     "name and says \"Brak pliku\".",
     "RUN=games\\play.exe /s", "RUN=games\\play.bat, the .bat running play.exe /s"},
    {"bad-picture",
     "A picture that the menu does not load (its box names the decoder's message: \"Bitmap "
     "image is not valid.\", \"JPEG image is too large ...\"), that is of a format it does not "
     "read (WebP, TIFF, GIF as a background, ...), or that is cut off (the rest shows grey).",
     "back-image=cdmenu\\back.webp", "back-image=cdmenu\\back.jpg (converted)"},
    {"bad-mask", "A mask file whose data cannot form a region: the button stays rectangular.",
     "cdmenu\\games_1.msk of 8 bytes", "kolomir-mask cdmenu\\games_0.bmp cdmenu\\games_1.msk"},
    {"empty-mask", "A mask with an empty region: the button can be neither seen nor clicked.",
     "a mask made from a picture of one colour", "kolomir-mask from the button's picture"},
    {"mask-outside-picture",
     "A mask that reaches outside its picture: it was made for another picture.",
     "a 40 x 20 mask beside a 20 x 10 picture", "kolomir-mask from this button's _0.bmp"},
    {"mask-key",
     "A mask that covers less than half of its picture's drawing (the pixels other than the key "
     "colour, that of pixel 0,0): it was made with another key colour, and only a sliver of the "
     "button shows.",
     "kolomir-mask --key FFFFFF on a picture with a black background",
     "kolomir-mask cdmenu\\games_0.bmp cdmenu\\games_1.msk"},
    {"bad-2x",
     "High-DPI art (NAME@2x_0.bmp, NAME@2x_1.bmp) that is not exactly twice the size of the "
     "originals, or only one of the two: at 150 % and more the button shows at the wrong size, "
     "or the art is ignored.",
     "games_0.bmp 120 x 40, games@2x_0.bmp 120 x 40", "games@2x_0.bmp 240 x 80"},
    {"off-window",
     "A button that lies partly or wholly outside its window's picture (the menu's background; "
     "the panel's 320 x 450): it is cut off, or cannot be seen or clicked.",
     "PIC=700 100 cdmenu\\games on a 640 x 480 background", "PIC=500 100 cdmenu\\games"},
    {"overlap",
     "Buttons that overlap: where they do, one covers the other and takes its clicks; one wholly "
     "under another cannot be clicked at all.",
     "PIC=10 10 cdmenu\\a and PIC=10 10 cdmenu\\b", "PIC=10 10 cdmenu\\a and PIC=10 60 cdmenu\\b"},
    {"large-background",
     "A menu background larger than 800 x 600 (a warning: the smallest screen a disc should "
     "expect) or 1024 x 768 (an error: there the menu is cut and its modal panel opens off the "
     "screen, so the menu looks frozen).",
     "back-image=cdmenu\\back.jpg of 1280 x 1024", "the same picture at 800 x 600"},
    {"bad-sound", "A sound file the player cannot play: the button plays nothing.",
     "SOUND=cdmenu\\click.mp3", "SOUND=cdmenu\\click.wav (PCM)"},
    {"large-sound",
     "A sound over 1 MB: the menu reads every sound before it shows, so it starts slowly.",
     "a 5 MB click", "a short click of a few KB"},
    {"unused-value",
     "RUN or INSTALL on an entry without a page: they are offered only on the entry's panel, so "
     "a click does nothing.",
     "PIC=... RUN=games\\play.exe", "PIC=... HTML=cdmenu\\pages\\games.htm RUN=games\\play.exe"},
    {"value-cut",
     "A value longer than its field (30 characters for PIC's name and HTML, 100 for RUN and "
     "INSTALL): the menu keeps the first characters only.",
     "HTML=cdmenu\\pages\\a-page-name-too-long.htm", "HTML=cdmenu\\pages\\long.htm"},
    {"bad-escape",
     "A link with a % not followed by two hexadecimal digits: the panel shows \"'$..' is not a "
     "valid integer value.\" and the link does nothing.",
     "<a href=\"RUN!:50%.exe\">", "<a href=\"RUN!:50%25.exe\">"},
    {"inert-link", "A link that does nothing in the panel: web addresses, unknown commands.",
     "<a href=\"http://example.com/\">", "the address as text, or a page of the disc"},
    {"explore-parent",
     "E!:NAME opens the folder NAME lies in, so E!:prog opens the disc's root, not prog\\.",
     "<a href=\"E!:prog\">", "<a href=\"E!:prog\\\">"},
    {"outside-disc", "A link or picture that names a file outside the disc.",
     "<img src=\"C:\\pictures\\a.png\">", "<img src=\"a.png\"> with a.png on the disc"},
    {"not-html",
     "A page that is no HTML (a PDF, a Word file, a picture, binary data): the panel draws its "
     "bytes as text.",
     "HTML=cdmenu\\manual.pdf", "HTML=cdmenu\\pages\\manual.htm with <a href=\"RUN!:manual.pdf\">"},
    {"name-hash",
     "A page's name holds \"#\": the panel takes what follows as an anchor and cannot find the "
     "file.",
     "HTML=cdmenu\\pages\\nr#1.htm", "HTML=cdmenu\\pages\\nr1.htm"},
    {"page-too-large", "A page over the view's size limit: the panel refuses it.", "a 70 MB page",
     "the page split in several"},
    {"name-case",
     "A note: the name's letter case differs from the disc's. Windows finds it all the same (CD, "
     "DVD and USB file systems ignore case); only readers with exact names (Linux) do not.",
     "RUN=Games\\PLAY.exe for games\\play.exe", "RUN=games\\play.exe"},
    {"name-too-long", "A part of a name over Joliet's 64 characters: a Joliet disc cuts it.",
     "games\\a-name-of-seventy-characters....exe", "games\\setup.exe"},
    {"path-too-long", "A full path on the disc over 259 characters: Windows cannot open it.",
     "five folders of 60 characters each", "shorter folder names"},
    {"name-charset", "A name with characters outside Windows-1250: the menu cannot name the file.",
     "a file name with a character of no Windows-1250 form", "the name in Windows-1250 letters"},
    {"autorun-missing", "No autorun.inf: Windows offers nothing when the disc goes in.",
     "no autorun.inf", "[autorun] open=kolomir.exe icon=kolomir.exe"},
    {"autorun-open",
     "autorun.inf's open= or shellexecute= is missing, names a missing program or another "
     "program than the menu, or starts the menu from a subfolder: there the menu finds no "
     "cdmenu\\menu.ini and shows \"'' is not a valid integer value.\". Windows 10 and 11 only "
     "offer the program in AutoPlay, and ignore open= on USB sticks.",
     "open=bin\\kolomir.exe", "open=kolomir.exe, the exe at the root beside cdmenu"},
    {"autorun-icon",
     "autorun.inf's icon= is missing, names a missing file or no icon (a PNG): the drive shows a "
     "plain disc icon.",
     "icon=logo.png", "icon=logo.ico, or icon=kolomir.exe"},
    {"autorun-label",
     "autorun.inf's label= is saved as UTF-8: Windows reads the file in its own code page, so the "
     "drive's name shows wrong letters.",
     "label=Gry (UTF-8)", "the file saved as ANSI (Windows-1250) or Unicode"},
    {"check-stopped",
     "The check itself failed on a file it did not foresee; the report says where.", "", ""},
};

// Lines after the first lined up under it.
std::string Indented(std::string text) {
  // Seven blanks are the width of both labels, "Fault: " and "Fix:   ", so a label of another
  // length needs another count here. The search resumes 8 characters on, past the line break and
  // the blanks just put in: with a break at position 2 the blanks fill 3 to 9 and the search goes
  // on at 10, the first character of the next line. Two breaks in a row, as in the fix of
  // merged-entries, are both found, and the empty line becomes one of seven blanks.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 8))
    text.insert(at + 1, "       ");
  return text;
}

}  // namespace

// Builds the text from the first row whose code matches. The code must be written exactly as in
// the table: "Overlap" finds nothing. For "overlap" the result is the code, an empty line, the
// paragraph, an empty line, then the Fault and Fix lines. It ends in a line break, so the caller
// need not add one.
std::string Explain(const std::string& code) {
  for (const Explanation& e : kExplanations) {
    // Compares characters, not addresses, because one side is a std::string; between two const
    // char pointers the same != would only compare where the literals lie.
    if (code != e.code) continue;
    std::string out = std::string(e.code) + "\n\n" + e.text + "\n";
    // Tests the first character, not the pointer: for "" that is the closing zero, so
    // check-stopped ends after its paragraph.
    if (*e.fault) out += "\nFault: " + Indented(e.fault) + "\nFix:   " + Indented(e.fix) + "\n";
    return out;
  }
  // Reached for an unknown code and for an empty one, as no row has an empty code. A hit has at
  // least the code in its text, so the caller can tell the two apart.
  return "";
}

// Gives the codes as the table spells them, so a returned one can be passed to Explain unchanged
// and yields a text.
std::vector<std::string> ExplainedCodes() {
  std::vector<std::string> codes;
  for (const Explanation& e : kExplanations) codes.push_back(e.code);
  return codes;
}

}  // namespace kolomir::check
