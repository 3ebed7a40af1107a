#include "SubtitleEncoding.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextCodec>
#include <QVariant>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <iterator>

namespace SubtitleEncoding {

namespace {

// Below this many non-ASCII bytes a single-byte answer of the detector is a guess: a few
// Chinese or Japanese characters are as often taken for Latin or Thai text.
constexpr int kSureNonAscii = 16;

const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");
const QByteArray kWindows1252 = QByteArrayLiteral("Windows-1252");

int NonAsciiBytes(const QByteArray& raw)
{
    int n = 0;
    for (const char c : raw)
        n += (static_cast<unsigned char>(c) >= 0x80) ? 1 : 0;
    return n;
}

bool IsValidUtf8(const QByteArray& raw)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(106)->toUnicode(raw.constData(), raw.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// Counts the well-formed multi-byte UTF-8 sequences and the bytes that belong to none, and
// among the sequences the two-byte ones that a Western code page shows as "Ã" or "Â" and a
// sign ("Ã¨" for "è", "Ã¼" for "ü", "Â°" for "°"): text in a code page hardly ever holds such a
// pair, UTF-8 text holds one for each accented Latin letter.
void CountUtf8(const QByteArray& raw, int* good, int* stray, int* latinPairs = nullptr)
{
    const auto* p = reinterpret_cast<const unsigned char*>(raw.constData());
    const int n = raw.size();
    *good = 0;
    *stray = 0;
    int pairs = 0;
    int i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;  // no overlong form
            high = c == 0xED ? 0x9F : 0xBF; // no surrogate
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        }
        bool ok = length > 0 && i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char t = p[i + k];
            ok = k == 1 ? (t >= low && t <= high) : (t >= 0x80 && t <= 0xBF);
        }
        if (ok) {
            ++*good;
            // the second byte read in Windows-1252 is a sign, not one of its letters
            static const unsigned char kLetters[] = {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA};
            if (length == 2 && (c == 0xC2 || c == 0xC3)
                && std::find(std::begin(kLetters), std::end(kLetters), p[i + 1]) == std::end(kLetters))
                ++pairs;
            i += length;
        } else {
            ++*stray;
            ++i;
        }
    }
    if (latinPairs)
        *latinPairs = pairs;
}

// UTF-8 text with a few stray bytes (a character pasted in from a Latin-1 file, a line cut
// mid-character): far more well-formed sequences than stray bytes, or a few of the "Ã" pairs
// that only UTF-8 text holds, at least one for each two stray bytes. Text in a legacy encoding
// forms a well-formed sequence only now and then and is mostly stray bytes.
bool IsMostlyUtf8(const QByteArray& raw)
{
    int good = 0;
    int stray = 0;
    int latinPairs = 0;
    CountUtf8(raw, &good, &stray, &latinPairs);
    return stray > 0 && good >= 2 && (good >= 2 * stray || (latinPairs >= 2 && 2 * latinPairs >= stray));
}

// UTF-16 without a byte-order mark: most of its ASCII characters carry a zero byte, all on the
// same side.
QByteArray Utf16ByZeros(const QByteArray& raw)
{
    const int n = qMin(raw.size(), 4096) & ~1;
    if (n < 8)
        return QByteArray();
    int evenZeros = 0;
    int oddZeros = 0;
    for (int i = 0; i < n; i += 2) {
        evenZeros += raw.at(i) == '\0' ? 1 : 0;
        oddZeros += raw.at(i + 1) == '\0' ? 1 : 0;
    }
    const int pairs = n / 2;
    if (oddZeros * 10 >= pairs * 4 && evenZeros * 20 < pairs)
        return QByteArrayLiteral("UTF-16LE");
    if (evenZeros * 10 >= pairs * 4 && oddZeros * 20 < pairs)
        return QByteArrayLiteral("UTF-16BE");
    return QByteArray();
}

// uchardet's answer under the name QTextCodec knows it by; empty when it has none.
QByteArray Uchardet(const QByteArray& raw)
{
    uchardet_t detector = uchardet_new();
    if (!detector)
        return QByteArray();
    QByteArray name;
    if (uchardet_handle_data(detector, raw.constData(), size_t(raw.size())) == 0) {
        uchardet_data_end(detector);
        name = QByteArray(uchardet_get_charset(detector)).toUpper();
    }
    uchardet_delete(detector);
    if (name == "ASCII")
        return kUtf8;
    if (name == "ISO-8859-1")
        return kWindows1252; // its superset: the C1 range holds punctuation, never controls
    if (name == "ISO-8859-9")
        return QByteArrayLiteral("Windows-1254"); // likewise
    if (name == "UHC")
        return QByteArrayLiteral("EUC-KR"); // QTextCodec reads it as Windows-949, the superset
    return name;
}

bool IsMultiByte(const QByteArray& name)
{
    static const char* const kPrefixes[] = {"UTF-", "GB", "BIG5", "SHIFT_JIS", "EUC-", "ISO-2022-", "HZ-", "JOHAB"};
    for (const char* prefix : kPrefixes) {
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

// The text in an encoding; *clean tells whether it decoded without a fault: no undecodable
// sequence (shown as U+FFFD or U+001A) and no C1 control, which text never holds.
QString DecodeWith(QTextCodec* codec, const QByteArray& raw, bool* clean)
{
    const QString text = codec->toUnicode(raw);
    bool ok = true;
    const bool rawHasSub = raw.contains('\x1A');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == 0xFFFD || (u == 0x1A && !rawHasSub) || (u >= 0x80 && u <= 0x9F)) {
            ok = false;
            break;
        }
    }
    if (clean)
        *clean = ok;
    return text;
}

bool DecodesCleanly(const QByteArray& name, const QByteArray& raw, QString* text = nullptr)
{
    QTextCodec* codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    if (!codec)
        return false;
    bool clean = false;
    const QString decoded = DecodeWith(codec, raw, &clean);
    if (text)
        *text = decoded;
    return clean;
}

int Letters(const QString& text)
{
    int n = 0;
    for (const QChar c : text)
        n += (c.unicode() >= 0x80 && c.isLetter()) ? 1 : 0;
    return n;
}

// Windows-1250 is not a superset of ISO-8859-2: the two place a dozen letters differently
// (Czech "š" is 0x9A in one and 0xB9 in the other). Where the detector says ISO-8859-2, the
// one that reads the bytes as more letters is taken; Windows-1250 where they read alike.
QByteArray CentralEuropean(const QByteArray& raw)
{
    const QByteArray windows = QByteArrayLiteral("Windows-1250");
    QString iso;
    if (!DecodesCleanly(QByteArrayLiteral("ISO-8859-2"), raw, &iso))
        return windows;
    QString win;
    if (!DecodesCleanly(windows, raw, &win))
        return QByteArrayLiteral("ISO-8859-2");
    return Letters(iso) > Letters(win) ? QByteArrayLiteral("ISO-8859-2") : windows;
}

bool IsChinese(const QByteArray& name)
{
    const QByteArray upper = name.toUpper();
    return upper.startsWith("GB") || upper.startsWith("BIG5");
}

// The 1,000 most common characters of Simplified Chinese text, most common first.
const char kCommonSimplified[] =
    u8"的一是不了人我在有他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于"
    u8"着下自之年过发后作里用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还"
    u8"进好小部其些主样理心她本前开但因只从想实日军者意无力它与长把机十民第公此已工使情"
    u8"明性知全三又关点正业外将两高间由问很最重并物手应战向头文体政美相见被利什二等产或"
    u8"新己制身果加西斯月话合回特代内信表化老给世位次度门任常先海通教儿原东声提立及比员"
    u8"解水名真论处走义各入几口认条平系气题活尔更别打女变四神总何电数安少报才结反受目太"
    u8"量再感建务做接必场件计管期市直德资命山金指克许统区保至队形社便空决治展马科司五基"
    u8"眼书非则听白却界达光放强即像难且权思王象完设式色路记南品住告类求据程北边死张该交"
    u8"规万取拉格望觉术领共确传师观清今切院让识候带导争运笑飞风步改收根干造言联持组每济"
    u8"车亲极林服快办议往元英士证近失转夫令准布始怎呢存未远叫台单影具罗字爱击流备兵连调"
    u8"深商算质团集百需价花党华城石级整府离况亚请技际约示复病息究线似官火断精满支视消越"
    u8"器容照须九增研写称企八功吗包片史委乎查轻易早曾除农找装广显吧阿李标谈吃图念六引历"
    u8"首医局突专费号尽另周较注语仅考落青随选列武红响虽推势参希古众构房半节土投某案黑维"
    u8"革划敌致陈律足态护七兴派孩验责营星够章音跟志底站严巴例防族供效续施留讲型料终答紧"
    u8"黄绝奇察母京段依批群项故按河米围江织害斗双境客纪采举杀攻父苏密低朝友诉止细愿千值"
    u8"仍男钱破网热助倒育属坐帝限船脸职速刻乐否刚威毛状率甚独球般普怕弹校苦创假久错承印"
    u8"晚兰试股拿脑预谁益阳若哪微尼继送急血惊伤素药适波夜省初喜卫源食险待述陆习置居劳财"
    u8"环排福纳欢雷警获模充负云停木游龙树疑层冷洲冲射略范竟句室异激汉村哈策演简卡罪判担"
    u8"州静退既衣您宗积余痛检差富灵协角占配征修皮挥胜降阶审沉坚善妈刘读啊超免压银买皇养"
    u8"伊怀执副乱抗犯追帮宣佛岁航优怪香著田铁控税左右份穿艺背阵草脚概恶块顿敢守酒岛托央"
    u8"户烈洋哥索胡款靠评版宝座释景顾弟登货互付伯慢欧换闻危忙核暗姐介坏讨丽良序升监临亮"
    u8"露永呼味野架域沙掉括舰鱼杂误湾吉减编楚肯测败屋跑梦散温困剑渐封救贵枪缺楼县尚毫移"
    u8"娘朋画班智亦耳恩短掌恐遗固席松秘谢鲁遇康虑幸均销钟诗藏赶剧票损忽巨炮旧端探湖录叶"
    u8"春乡附吸予礼港雨呀板庭妇归睛饭额含顺输摇招婚脱补谓督毒油疗旅泽材灭逐莫笔亡鲜词圣"
    u8"择寻厂睡博勒烟授诺伦岸奥唐卖俄炸载洛健堂旁宫喝借君禁阴园谋宋避抓荣姑孙逃牙束跳顶";

// The 1,000 most common characters of Traditional Chinese text, most common first.
const char kCommonTraditional[] =
    u8"的一是不了人我在有他這個們中來上大為和國地到以說時要就出會可也你對生能而子那得於"
    u8"著下自之年過發後作裡用道行所然家種事成方多經麼去法學如都同現當沒動面起看定天分還"
    u8"進好小部其些主樣理心她本前開但因只從想實日軍者意無力它與長把機十民第公此已工使情"
    u8"明性知全三又關點正業外將兩高間由問很最重並物手應戰向頭文體政美相見被利什二等產或"
    u8"新己制身果加西斯月話合回特代內信表化老給世位次度門任常先海通教兒原東聲提立及比員"
    u8"解水名真論處走義各入幾口認條平系氣題活爾更別打女變四神總何電數安少報才結反受目太"
    u8"量再感建務做接必場件計管期市直德資命山金指克許統區保至隊形社便空決治展馬科司五基"
    u8"眼書非則聽白卻界達光放強即像難且權思王象完設式色路記南品住告類求據程北邊死張該交"
    u8"規萬取拉格望覺術領共確傳師觀清今切院讓識候帶導爭運笑飛風步改收根乾造言聯持組每濟"
    u8"車親極林服快辦議往元英士證近失轉夫令準布始怎呢存未遠叫台單影具羅字愛擊流備兵連調"
    u8"深商算質團集百需價花黨華城石級整府離況亞請技際約示復病息究線似官火斷精滿支視消越"
    u8"器容照須九增研寫稱企八功嗎包片史委乎查輕易早曾除農找裝廣顯吧阿李標談吃圖念六引歷"
    u8"首醫局突專費號盡另周較注語僅考落青隨選列武紅響雖推勢參希古眾構房半節土投某案黑維"
    u8"革劃敵致陳律足態護七興派孩驗責營星夠章音跟志底站嚴巴例防族供效續施留講型料終答緊"
    u8"黃絕奇察母京段依批群項故按河米圍江織害鬥雙境客紀採舉殺攻父蘇密低朝友訴止細願千值"
    u8"仍男錢破網熱助倒育屬坐帝限船臉職速刻樂否剛威毛狀率甚獨球般普怕彈校苦創假久錯承印"
    u8"晚蘭試股拿腦預誰益陽若哪微尼繼送急血驚傷素藥適波夜省初喜衛源食險待述陸習置居勞財"
    u8"環排福納歡雷警獲模充負雲停木遊龍樹疑層冷洲衝射略範竟句室異激漢村哈策演簡卡罪判擔"
    u8"州靜退既衣您宗積餘痛檢差富靈協角佔配徵修皮揮勝降階審沉堅善媽劉讀啊超免壓銀買皇養"
    u8"伊懷執副亂抗犯追幫宣佛歲航優怪香田鐵控稅左右份穿藝背陣草腳概惡塊頓敢守酒島托央戶"
    u8"烈洋哥索胡款靠評版寶座釋景顧弟登貨互付伯慢歐換聞危忙核暗姐介壞討麗良序升監臨亮露"
    u8"永呼味野架域沙掉括艦魚雜誤灣吉減編楚肯測敗屋跑夢散溫困劍漸封救貴槍缺樓縣尚毫移娘"
    u8"朋畫班智亦耳恩短掌恐遺固席松秘謝魯遇康慮幸均銷鐘詩藏趕劇票損忽巨炮舊端探湖錄葉春"
    u8"鄉附吸予禮港雨呀板庭婦歸睛飯額含順輸搖招婚脫補謂督毒油療旅澤材滅逐莫筆亡鮮詞聖擇"
    u8"尋廠睡博勒煙授諾倫岸奧唐賣俄炸載洛健堂旁宮喝借君禁陰園謀宋避抓榮姑孫逃牙束跳頂玉";

// Each table as a set, built once.
const QSet<QChar>& CommonHanzi(bool traditional)
{
    static const QSet<QChar> simplified = [] {
        const QString all = QString::fromUtf8(kCommonSimplified);
        return QSet<QChar>(all.begin(), all.end());
    }();
    static const QSet<QChar> traditionalSet = [] {
        const QString all = QString::fromUtf8(kCommonTraditional);
        return QSet<QChar>(all.begin(), all.end());
    }();
    return traditional ? traditionalSet : simplified;
}

int CommonHanziIn(const QString& text, bool traditional)
{
    const QSet<QChar>& table = CommonHanzi(traditional);
    int n = 0;
    for (const QChar c : text)
        n += table.contains(c) ? 1 : 0;
    return n;
}

// Big5 text is nearly always a valid GB18030 byte sequence too (and short GBK text is often
// valid Big5), so a detector cannot tell them apart by the bytes alone. Where the text decodes
// cleanly in both, the reading with more of its script's common characters is the text;
// "given" where that tells nothing. Empty when neither reads it cleanly.
QByteArray ChineseByFrequency(const QByteArray& raw, const QByteArray& given)
{
    const QByteArray gb = QByteArrayLiteral("GB18030");
    const QByteArray big5 = QByteArrayLiteral("Big5");
    QString asGb;
    QString asBig5;
    const bool gbClean = DecodesCleanly(gb, raw, &asGb);
    const bool big5Clean = DecodesCleanly(big5, raw, &asBig5);
    if (!gbClean || !big5Clean)
        return gbClean ? gb : big5Clean ? big5 : QByteArray();
    const int simplified = CommonHanziIn(asGb, false);
    const int traditional = CommonHanziIn(asBig5, true);
    if (traditional > simplified)
        return big5;
    if (simplified > traditional)
        return gb;
    return given;
}

// Characters that text in a single-byte encoding read wrongly shows and text read rightly
// does not: signs of no language (currency sign, broken bar, lone accents, soft hyphen,
// superscript digits and fractions: Central European letters in a Western reading), a sign
// between two letters ("¾lu»ou" for "žluťou"), letters only Icelandic uses ("ð", "þ") where
// other code pages hold "ğ", "ş", "р" or "ю", and words of four letters or more made only of
// accented Latin letters ("Ïðèâåò" for "Привет").
int OddCharacters(const QString& text)
{
    static const QString kCommonSigns = QString::fromUtf8("\u00A0«»¡¿°·•–—‘’‚“”„…€£¢§©®™±×÷µ†‡‰‹›");
    // signs that sit between letters in ordinary words: apostrophes and the Catalan middle dot
    static const QString kInWordSigns = QString::fromUtf8("’‘·");
    int odd = 0;
    int runLetters = 0;
    bool runAllAccented = true;
    auto endWord = [&] {
        if (runLetters >= 4 && runAllAccented)
            ++odd;
        runLetters = 0;
        runAllAccented = true;
    };
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c.isLetter()) {
            ++runLetters;
            if (u < 0x80 || u > 0x24F)
                runAllAccented = false;
            if (u == 0xF0 || u == 0xD0 || u == 0xFE || u == 0xDE)
                ++odd;
            continue;
        }
        endWord();
        if (u < 0x80 || c.isMark())
            continue;
        if (!kCommonSigns.contains(c))
            ++odd;
        else if (i > 0 && i + 1 < n && text.at(i - 1).isLetter() && text.at(i + 1).isLetter() && !kInWordSigns.contains(c))
            ++odd;
    }
    endWord();
    return odd;
}

} // namespace

QByteArray PreferredEncoding(const QString& language)
{
    const QString l = language.trimmed();
    if (l.compare(QLatin1String("ChineseTW"), Qt::CaseInsensitive) == 0
        || l.startsWith(QLatin1String("zh_TW"), Qt::CaseInsensitive)
        || l.startsWith(QLatin1String("zh_HK"), Qt::CaseInsensitive))
        return QByteArrayLiteral("Big5");
    if (l.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0 || l.startsWith(QLatin1String("zh"), Qt::CaseInsensitive))
        return QByteArrayLiteral("GB18030");
    if (l.compare(QLatin1String("Japanese"), Qt::CaseInsensitive) == 0 || l.startsWith(QLatin1String("ja"), Qt::CaseInsensitive))
        return QByteArrayLiteral("Shift_JIS");
    if (l.compare(QLatin1String("Korean"), Qt::CaseInsensitive) == 0 || l.startsWith(QLatin1String("ko"), Qt::CaseInsensitive))
        return QByteArrayLiteral("EUC-KR");
    static const char* const kCentralEuropean[] = {"Polish", "pl", "Czech", "cs", "Slovak", "sk", "Hungarian", "hu",
                                                   "Slovenian", "sl", "Croatian", "hr", "Romanian", "ro"};
    for (const char* name : kCentralEuropean) {
        if (l.compare(QLatin1String(name), Qt::CaseInsensitive) == 0
            || l.startsWith(QLatin1String(name) + QLatin1Char('_'), Qt::CaseInsensitive))
            return QByteArrayLiteral("Windows-1250");
    }
    static const char* const kCyrillic[] = {"Russian", "ru", "Ukrainian", "uk", "Bulgarian", "bg", "Belarusian", "be"};
    for (const char* name : kCyrillic) {
        if (l.compare(QLatin1String(name), Qt::CaseInsensitive) == 0
            || l.startsWith(QLatin1String(name) + QLatin1Char('_'), Qt::CaseInsensitive))
            return QByteArrayLiteral("Windows-1251");
    }
    if (l.compare(QLatin1String("Turkish"), Qt::CaseInsensitive) == 0 || l.compare(QLatin1String("tr"), Qt::CaseInsensitive) == 0
        || l.startsWith(QLatin1String("tr_"), Qt::CaseInsensitive))
        return QByteArrayLiteral("Windows-1254");
    return kWindows1252;
}

QString InterfaceLanguage()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property("language").toString() : QString();
}

QByteArray DetectEncoding(const QByteArray& raw, const QString& language)
{
    if (QTextCodec* bom = QTextCodec::codecForUtfText(raw, nullptr))
        return bom->name();
    const int nonAscii = NonAsciiBytes(raw);
    // 7-bit text is UTF-8, unless it switches character sets with escapes (ISO-2022-JP, -KR).
    if (IsValidUtf8(raw) && (nonAscii > 0 || !raw.contains('\x1B')))
        return kUtf8;
    const QByteArray utf16 = Utf16ByZeros(raw);
    if (!utf16.isEmpty())
        return utf16;
    if (IsMostlyUtf8(raw))
        return kUtf8; // the stray bytes are read as U+FFFD

    QByteArray detected = Uchardet(raw);
    if (detected == "ISO-8859-2")
        detected = CentralEuropean(raw);
    QString detectedText;
    const bool detectedClean = DecodesCleanly(detected, raw, &detectedText);
    // A sure answer: a multi-byte encoding the text fits, or a single-byte one on enough text.
    if (detectedClean && IsMultiByte(detected))
        return IsChinese(detected) ? ChineseByFrequency(raw, detected) : detected;
    if (detectedClean && nonAscii >= kSureNonAscii)
        return detected;

    // The detector is unsure. The interface language's encoding is taken when the text fits
    // it, unless its reading shows signs of the wrong code page that another reading does not.
    const QByteArray preferred = PreferredEncoding(language);
    QString preferredText;
    const bool preferredClean = DecodesCleanly(preferred, raw, &preferredText);
    // The Chinese reading, and how many of its characters are common ones: most of them in
    // real text, few in the bytes of another language read as Chinese.
    const QByteArray chinese = ChineseByFrequency(raw, IsChinese(preferred) ? preferred : QByteArray());
    int common = 0;
    int hanzi = 0;
    if (!chinese.isEmpty()) {
        const QString text = QTextCodec::codecForName(chinese)->toUnicode(raw);
        common = CommonHanziIn(text, chinese == "Big5");
        for (const QChar c : text)
            hanzi += (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) ? 1 : 0;
    }
    if (preferredClean && IsMultiByte(preferred) && !IsChinese(preferred)) {
        // Korean and Japanese text read as Chinese gives common characters too, now and then:
        // only a reading that is nearly all common characters is taken over the language's.
        if (common >= 3 && common * 4 >= hanzi * 3)
            return chinese;
        return preferred;
    }
    const bool detectedPlausible = detectedClean && !IsMultiByte(detected) && OddCharacters(detectedText) == 0;
    if (!preferredClean || IsChinese(preferred) || OddCharacters(preferredText) > 0) {
        // "中文字幕" rather than "¤¤¤å¦r¹õ"
        if (common > 0 && common * 2 >= hanzi)
            return chinese;
        // a short Windows-1251 file under a Western interface: "Привет", not "Ïðèâåò"
        if (detectedPlausible)
            return detected;
        if (common > 0)
            return chinese;
    }
    if (preferredClean)
        return IsChinese(preferred) && !chinese.isEmpty() ? chinese : preferred;
    if (detectedClean)
        return detected;
    return kWindows1252;
}

QByteArray DecodeToUtf8(const QByteArray& raw, const QString& language, QByteArray* encoding)
{
    const QByteArray name = DetectEncoding(raw, language);
    if (encoding)
        *encoding = name;
    QTextCodec* codec = QTextCodec::codecForName(name);
    if (!codec)
        codec = QTextCodec::codecForName(kWindows1252);
    QString text = codec->toUnicode(raw);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.toUtf8();
}

} // namespace SubtitleEncoding
