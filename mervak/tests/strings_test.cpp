/*
 * Tests string lookup, placeholder formatting, the parser for string tables and the message boxes,
 * all through the bound library functions. One table is registered from a data file at the start
 * and shared through its handle; tests that need special content register a small table of their
 * own. The language set in the library outlasts a test function, so it is put back to German after
 * each one. Buffers are mostly filled with a marker first, which shows exactly what the library
 * wrote.
 */
#include <QTest>

#include <cstring>
#include <string>

#include "library.h"
#include "platform/messagebox.h"

using testsupport::mervak;

class StringsTest : public QObject {
  Q_OBJECT
  uint16_t table_ = 0;

  std::string load(uint16_t instance, uint16_t n, uint16_t size = 256) {
    std::string buffer(size_t(size) + 8, '#');
    mervak().loadString(instance, n, buffer.data(), size);
    return std::string(buffer.c_str());
  }

 private slots:
  // Runs before the other slots. If it fails, Qt Test skips them, so they can rely on a valid
  // table_.
  void initTestCase() {
    uint16_t bad = 0;
    table_ = mervak().registerStringFile(FAHRPLAN_TEST_DATA "/strings.txt", &bad);
    QVERIFY2(table_ != 0, qPrintable(QStringLiteral("bad line %1").arg(bad)));
  }
  // Qt Test calls this after each data row too, so a row in English cannot affect the next one.
  void cleanup() { mervak().setLanguage(TOOL_SPRACHE_DEUTSCH); }

  // Instance -1 stands for the table from the file, whose handle is known only at run time.
  void languageSelectsTheStringAndFallsBackToGerman_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("instance");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("found");
    const int own = TOOL_INSTANCE_MERVAK;
    QTest::newRow("library 64 German") << 0 << own << 64 << "Programmfehler" << true;
    QTest::newRow("library 64 English") << 1 << own << 64 << "Program error" << true;
    QTest::newRow("library 80 English")
        << 1 << own << 80 << "Allocation or lock of global memory block for transfer of edited text failed." << true;
    QTest::newRow("library 80 German") << 0 << own << 80
                                       << QString::fromUtf8(
                                              "Globaler Speicherblock für Transfer des editierten Textes konnte nicht "
                                              "erstellt oder gesperrt werden.")
                                       << true;
    // English is asked for but this entry has only a German text, so the German one is expected
    // with a success result.
    QTest::newRow("only German, English asked") << 1 << -1 << 100 << "Nur deutsch" << true;
    // A failed lookup must still leave an empty string in the buffer, not the old contents.
    QTest::newRow("missing number") << 1 << -1 << 150 << "" << false;
    QTest::newRow("unknown instance") << 0 << 9999 << 64 << "" << false;
  }
  void languageSelectsTheStringAndFallsBackToGerman() {
    QFETCH(int, language);
    QFETCH(int, instance);
    QFETCH(int, number);
    QFETCH(QString, expected);
    QFETCH(bool, found);
    const uint16_t inst = instance < 0 ? table_ : uint16_t(instance);
    QCOMPARE(mervak().setLanguage(uint16_t(language)), uint16_t(1));
    char buffer[256];
    // Without this fill, an empty result could come from a buffer that happened to start with
    // zero.
    std::memset(buffer, '#', sizeof buffer);
    QCOMPARE(mervak().loadString(inst, uint16_t(number), buffer, sizeof buffer) != 0, found);
    // Reading the bytes as Latin-1 works because ü has the same code there as in Windows-1252. An
    // expected text with a euro sign, byte 0x80, would not match.
    QCOMPARE(QString::fromLatin1(buffer), expected);
  }

  // The size counts the terminating zero. The marker bytes past the given size must survive each
  // call.
  void bufferIsNeverOverrun() {
    // Size 0: nothing written; size 1: only the terminating zero; else cut.
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    QCOMPARE(mervak().loadString(TOOL_INSTANCE_MERVAK, 64, buffer, 0), uint16_t(0));
    QCOMPARE(buffer[0], '#');
    QCOMPARE(mervak().loadString(TOOL_INSTANCE_MERVAK, 64, buffer, 1), uint16_t(0));
    QCOMPARE(buffer[0], '\0');
    QCOMPARE(buffer[1], '#');
    // Size 5 leaves room for four characters and the zero, so "Programmfehler" becomes "Prog" and
    // buffer[5] is the first byte out of bounds.
    QCOMPARE(mervak().loadString(TOOL_INSTANCE_MERVAK, 64, buffer, 5), uint16_t(1));
    QCOMPARE(QByteArray(buffer), QByteArray("Prog"));
    QCOMPARE(buffer[5], '#');
    QCOMPARE(mervak().loadString(TOOL_INSTANCE_MERVAK, 64, nullptr, 10), uint16_t(0));

    TOOL_PARAM p{TOOL_PARAM_TEXT, 0, "ABCDEFGHIJ"};
    TOOL_PARAMLIST list{&p, 1};
    std::memset(buffer, '#', sizeof buffer);
    // The format is "Datei %s nicht gefunden". With size 6, five characters and the zero fit, so
    // the cut falls before the inserted value.
    QCOMPARE(mervak().loadStringParam(table_, 200, buffer, 6, &list), uint16_t(1));
    QCOMPARE(QByteArray(buffer), QByteArray("Datei"));
    QCOMPARE(buffer[6], '#');
    // Unlike loadString, which returns 0 for size 0, this form still reports success when the
    // format exists but nothing can be written.
    QCOMPARE(mervak().loadStringParam(table_, 200, buffer, 0, &list), uint16_t(1));
  }

  // How a format begins also decides which values formatting() passes, so a new row must be
  // checked against the conditions there.
  void formatting_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("one %s") << QByteArray("Datei %s fehlt") << QByteArray("Datei ABC fehlt");
    // Nine placeholders take -7 and then 42 eight times; 42 is 2a in hexadecimal.
    QTest::newRow("numbers") << QByteArray("%d|%5d|%-4d|%03d|%u|%x|%X|%#x|%ld")
                             << QByteArray("-7|   42|42  |042|42|2a|2A|0x2a|42");
    QTest::newRow("text width, precision") << QByteArray("[%5s][%-5s][%.2s]") << QByteArray("[  ABC][ABC  ][AB]");
    // A doubled percent sign gives one; an unknown letter and a percent sign at the end are copied
    // as they are.
    QTest::newRow("percent, unknown, dangling") << QByteArray("100%% %q %") << QByteArray("100% %q %");
    // Four values meet five placeholders: the null text prints as "(null)" and the last %s stays
    // in the output.
    QTest::newRow("more placeholders than values") << QByteArray("%s %d %s %d %s") << QByteArray("ABC -7 (null) 42 %s");
    // The kind of the value wins over the placeholder, so a text given to %d is printed as text.
    QTest::newRow("mismatched kinds") << QByteArray("%d") << QByteArray("ABC");
    // Numbers are 16-bit unless 'l' asks for 32: the values -1 and 65537 each.
    QTest::newRow("16 and 32 bits") << QByteArray("%u|%x|%X|%hd|%hu|%d|%lu|%lx|%ld|%d|%u|%ld")
                                    << QByteArray("65535|ffff|FFFF|-1|65535|-1|4294967295|ffffffff|-1|1|1|65537");
  }
  void formatting() {
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, expected);
    // The values in order: "ABC", -7, NULL text, 42 (the first four only when asked).
    const TOOL_PARAM all[] = {{TOOL_PARAM_TEXT, 0, "ABC"},
                              {TOOL_PARAM_NUMBER, -7, nullptr},
                              {TOOL_PARAM_TEXT, 0, nullptr},
                              {TOOL_PARAM_NUMBER, 42, nullptr}};
    TOOL_PARAMLIST list{all, 4};
    const TOOL_PARAM numbers[] = {
        {TOOL_PARAM_NUMBER, -7, nullptr}, {TOOL_PARAM_NUMBER, 42, nullptr}, {TOOL_PARAM_NUMBER, 42, nullptr},
        {TOOL_PARAM_NUMBER, 42, nullptr}, {TOOL_PARAM_NUMBER, 42, nullptr}, {TOOL_PARAM_NUMBER, 42, nullptr},
        {TOOL_PARAM_NUMBER, 42, nullptr}, {TOOL_PARAM_NUMBER, 42, nullptr}, {TOOL_PARAM_NUMBER, 42, nullptr}};
    const TOOL_PARAM texts[] = {{TOOL_PARAM_TEXT, 0, "ABC"}, {TOOL_PARAM_TEXT, 0, "ABC"}, {TOOL_PARAM_TEXT, 0, "ABC"}};
    const TOOL_PARAM breit[] = {
        {TOOL_PARAM_NUMBER, -1, nullptr},    {TOOL_PARAM_NUMBER, -1, nullptr},    {TOOL_PARAM_NUMBER, -1, nullptr},
        {TOOL_PARAM_NUMBER, -1, nullptr},    {TOOL_PARAM_NUMBER, -1, nullptr},    {TOOL_PARAM_NUMBER, -1, nullptr},
        {TOOL_PARAM_NUMBER, -1, nullptr},    {TOOL_PARAM_NUMBER, -1, nullptr},    {TOOL_PARAM_NUMBER, -1, nullptr},
        {TOOL_PARAM_NUMBER, 65537, nullptr}, {TOOL_PARAM_NUMBER, 65537, nullptr}, {TOOL_PARAM_NUMBER, 65537, nullptr}};
    // The bar in the first test keeps the plain "%d" row out, which needs a text value instead.
    // Rows that match no condition get the four mixed values.
    if (format.startsWith("%d|"))
      list = {numbers, 9};
    else if (format.startsWith("%u|"))
      list = {breit, 12};
    else if (format.startsWith("["))
      list = {texts, 3};
    else if (format == "%d")
      list = {all, 1};

    // The format is put between the quotes unescaped, so a row with a quote or backslash would
    // have to follow the escape rules of the table.
    const std::string table = "1 \"" + format.toStdString() + "\"\n";
    const uint16_t inst = mervak().table(table.c_str());
    char buffer[128];
    QCOMPARE(mervak().loadStringParam(inst, 1, buffer, sizeof buffer, &list), uint16_t(1));
    QCOMPARE(QByteArray(buffer), expected);
    mervak().releaseStrings(inst);
  }

  // The counterpart to loadString, which empties the buffer when the number is missing.
  void missingFormatLeavesBufferUnchanged() {
    char buffer[8] = "keep";
    TOOL_PARAMLIST none{nullptr, 0};
    QCOMPARE(mervak().loadStringParam(table_, 150, buffer, sizeof buffer, &none), uint16_t(0));
    QCOMPARE(QByteArray(buffer), QByteArray("keep"));
  }

  void badTablesAreRefusedWithTheirLine_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("no quotes") << QByteArray("# c\n1 \"a\"\n2 b\n") << 3;
    QTest::newRow("duplicate") << QByteArray("1 \"a\"\r\n1 \"b\"\r\n") << 2;
    // One more than the largest 16-bit number, 65535.
    QTest::newRow("number too big") << QByteArray("65536 \"a\"") << 1;
    // The bytes are the UTF-8 form of a right arrow, which Windows-1252 cannot represent.
    QTest::newRow("not in Windows-1252") << QByteArray("1 \"\xE2\x86\x92\"") << 1;
    QTest::newRow("bad escape") << QByteArray("1 \"a\\q\"") << 1;
    QTest::newRow("junk after text") << QByteArray("1 \"a\" b") << 1;
  }
  void badTablesAreRefusedWithTheirLine() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    uint16_t bad = 0;
    QCOMPARE(mervak().registerStrings(text.constData(), uint32_t(text.size()), &bad), uint16_t(0));
    QCOMPARE(int(bad), line);
  }

  void escapesAndReleasedTables() {
    // The doubled backslashes are for the C++ compiler; the table itself holds escapes such as \t
    // and \". The euro sign is UTF-8 here and comes back as the single byte 0x80.
    const uint16_t inst = mervak().table("5 \"a\\tb\\r\\n\\\"c\\\" \\\\ €\"\n");
    char buffer[32];
    QVERIFY(mervak().loadString(inst, 5, buffer, sizeof buffer));
    QCOMPARE(QByteArray(buffer), QByteArray("a\tb\r\n\"c\" \\ \x80"));
    QCOMPARE(mervak().releaseStrings(inst), uint16_t(1));
    // After release the handle is no longer known, so the lookup fails like one for an unknown
    // instance.
    QCOMPARE(mervak().loadString(inst, 5, buffer, sizeof buffer), uint16_t(0));
    // The library's own strings cannot be released; other tests still read them.
    QCOMPARE(mervak().releaseStrings(TOOL_INSTANCE_MERVAK), uint16_t(0));
  }

  void messageBoxes() {
    platform::ScriptedMessageBoxes boxes;
    // Three answers for the three boxes below, in order.
    boxes.answer({platform::IDNO, platform::IDOK, platform::IDOK});
    QCOMPARE(mervak().messageBox(nullptr, table_, 200, TOOL_MB_YESNO | TOOL_MB_ICONQUESTION), int16_t(TOOL_IDNO));
    // The plain form shows the placeholder untouched; only the form with parameters fills it in.
    QCOMPARE(boxes.last().text, QStringLiteral("Datei %s nicht gefunden"));
    QCOMPARE(boxes.last().caption, QStringLiteral("Fehler"));
    QCOMPARE(boxes.last().style, unsigned(TOOL_MB_YESNO | TOOL_MB_ICONQUESTION));

    // No strings at all: text and caption are both "<no string>".
    mervak().messageBox(nullptr, table_, 150, TOOL_MB_OK);
    QCOMPARE(boxes.last().text, QStringLiteral("<no string>"));
    QCOMPARE(boxes.last().caption, QStringLiteral("<no string>"));

    // The text is formatted, the caption is not; English with its caption.
    mervak().setLanguage(TOOL_SPRACHE_ENGLISCH);
    // The value is Windows-1252, where byte 0xE4 is ä; the box must receive it as Unicode.
    TOOL_PARAM p{TOOL_PARAM_TEXT, 0, "pl\xE4n.pln"};
    TOOL_PARAMLIST list{&p, 1};
    mervak().messageBoxParam(nullptr, table_, 200, &list, TOOL_MB_OK);
    QCOMPARE(boxes.last().text, QString::fromUtf8("File plän.pln not found"));
    QCOMPARE(boxes.last().caption, QStringLiteral("Error"));
  }
};

MERVAK_TEST(StringsTest);
#include "strings_test.moc"
