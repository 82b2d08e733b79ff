/*
 * Turns TOML text and KEY=VALUE assignments into a Settings object, refusing a value it cannot use
 * with a SettingsError that says where it came from. LoadSettings starts from the defaults, has
 * ParseSettings read the file if there is one, then passes the assignments to ApplySetting in
 * order, so a later value replaces an earlier one. Both routes end in Assign, which handles drive
 * letters itself and otherwise finds the key in kRules, checks the value's type and calls the
 * rule's setter. Setters return a complaint instead of throwing, and Assign adds the place and the
 * key to it.
 */
#include "framework/settings.h"

#include <toml++/toml.h>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <variant>

#include "framework/cp437.h"
#include "framework/values.h"

namespace wh {
namespace {

enum class SettingType { Text, Integer };
// monostate: a value of a type that no setting takes (true, 1.5, [1, 2], ...).
using SettingValue = std::variant<std::monostate, std::string, long long>;
// What is wrong with a value, or empty.
using Complaint = std::string;

// Throws std::bad_variant_access when the value is not a text, so Assign checks the type before it
// calls a setter or reads a drive directory.
const std::string& TextOf(const SettingValue& value) {
    return std::get<std::string>(value);
}
long long IntegerOf(const SettingValue& value) {
    return std::get<long long>(value);
}

// Texts the screens show are PC characters.
Complaint ScreenText(const SettingValue& value, std::string& target, std::size_t maxLength = 0) {
    const std::string& text = TextOf(value);
    std::string pc = Utf8TextToCp437(text);
    // A changed number of question marks is taken as a lost character, so a question mark the user
    // wrote is still accepted: "Who?" has one before and one after.
    if (std::count(pc.begin(), pc.end(), '?') != std::count(text.begin(), text.end(), '?'))
        return "has a character the PC character set lacks";
    // The length is measured after conversion, when each character is one byte; an é takes two
    // bytes in UTF-8 but counts once here. A maxLength of 0 means no limit.
    if (maxLength > 0 && pc.size() > maxLength)
        return "is longer than " + std::to_string(maxLength) + " characters";
    target = std::move(pc);
    return {};
}

// Printer control strings are bytes: each character stands for the byte of its code, U+0000 to U+00FF.
Complaint PrinterCode(const SettingValue& value, std::string& target) {
    const std::string& text = TextOf(value);
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Codes below 0x80 are a single byte in UTF-8 and pass unchanged, control characters such
        // as ESC included.
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
        } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // Joins the low bits of the two UTF-8 bytes and steps past the second. For U+00E9,
            // stored as C3 A9, (03 << 6) | 29 gives the byte E9. The leads C2 and C3 cover just
            // U+0080 to U+00FF, so the result fits in one byte.
            bytes += static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            return "holds a character above \\u00FF (printer codes are bytes)";
        }
    }
    // Assigned only after the whole text has passed, so a refused text leaves the target as it
    // was.
    target = std::move(bytes);
    return {};
}

Complaint DateText(const SettingValue& value, std::optional<std::string>& target) {
    const std::string& text = TextOf(value);
    if (!CheckDottedDate(text).valid) return "is not a date DD.MM.YY";
    target = text;
    return {};
}

Complaint Extension(const SettingValue& value, std::string& target) {
    const std::string& text = TextOf(value);
    // The size is tested first, which makes text[0] and the range after it valid. ".001" passes;
    // "001" and ".01" do not.
    const bool plain =
        text.size() == 4 && text[0] == '.' && std::all_of(text.begin() + 1, text.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        });
    if (!plain) return "must be a dot and three letters or digits";
    target = text;
    return {};
}

Complaint Password(const SettingValue& value, std::string& target) {
    const std::string& text = TextOf(value);
    // An empty password is accepted, since all_of is true for an empty text.
    if (text.size() > 7 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return "must be at most 7 capital letters";
    target = text;
    return {};
}

Complaint BasicInteger(const SettingValue& value, int& target) {
    const long long number = IntegerOf(value);
    // The range is checked on the long long, before the cast to int could change an oversized
    // number.
    if (number < -32768 || number > 32767) return "must be a whole number from -32768 to 32767";
    target = static_cast<int>(number);
    return {};
}

Complaint EmployeeLimit(const SettingValue& value, int& target) {
    const long long number = IntegerOf(value);
    if (number < 1 || number > kMostEmployees)
        return "must be a whole number from 1 to " + std::to_string(kMostEmployees);
    target = static_cast<int>(number);
    return {};
}

// The setter relies on the value already having the rule's type. Lambdas without captures convert
// to the plain function pointer, which lets the table be constexpr.
struct SettingRule {
    std::string_view key;
    SettingType type;
    Complaint (*set)(Settings&, const SettingValue&);
};

// Every setting; drives.<LETTER> is matched apart.
constexpr SettingRule kRules[] = {
    {"suite.company_name", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return ScreenText(v, s.companyName, 30); }},
    {"suite.banner_text", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return ScreenText(v, s.bannerText, 16); }},
    {"suite.current_date", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return DateText(v, s.currentDate); }},
    {"suite.data_extension", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return Extension(v, s.dataExtension); }},
    {"suite.capital_titles", SettingType::Integer,
     [](Settings& s, const SettingValue& v) { return BasicInteger(v, s.capitalTitles); }},
    {"suite.version_name", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return ScreenText(v, s.versionName.emplace(), 7); }},
    {"suite.version_contact", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return ScreenText(v, s.versionContact.emplace(), 11); }},
    {"printer.new_page", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return PrinterCode(v, s.printer.newPage); }},
    {"printer.enlarged_on", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return PrinterCode(v, s.printer.enlargedOn); }},
    {"printer.enlarged_off", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return PrinterCode(v, s.printer.enlargedOff); }},
    {"printer.output", SettingType::Text,
     [](Settings& s, const SettingValue& v) {
         // Stored as the UTF-8 text given, without the PC character conversion that screen texts
         // get.
         s.printer.output = TextOf(v);
         return Complaint{};
     }},
    {"printer.command", SettingType::Text,
     [](Settings& s, const SettingValue& v) {
         s.printer.command = TextOf(v);
         return Complaint{};
     }},
    {"printer.format", SettingType::Text,
     [](Settings& s, const SettingValue& v) {
         const std::string& format = TextOf(v);
         // The comparison is exact, so "PDF" is refused.
         if (format != "text" && format != "pdf") return Complaint{"must be \"text\" or \"pdf\""};
         s.printer.pdf = format == "pdf";
         return Complaint{};
     }},
    {"install.initial_password", SettingType::Text,
     [](Settings& s, const SettingValue& v) { return Password(v, s.initialPassword); }},
    {"install.max_employees", SettingType::Integer,
     [](Settings& s, const SettingValue& v) { return EmployeeLimit(v, s.maxEmployees); }},
};

// The drive letter of "drives.X", or 0 when the key is not one.
char DriveKey(std::string_view key) {
    constexpr std::string_view prefix = "drives.";
    // Exactly one character must follow the prefix: "drives.c" gives 'C', while "drives.CD" gives
    // 0 and ends as an unknown key in Assign.
    if (key.size() != prefix.size() + 1 || key.substr(0, prefix.size()) != prefix) return 0;
    const char letter = key.back();
    if (letter >= 'A' && letter <= 'Z') return letter;
    if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
    return 0;
}

// Matches the full key, case included. Drive keys have no rule and give null here as well.
const SettingRule* FindRule(std::string_view key) {
    for (const SettingRule& rule : kRules)
        if (rule.key == key) return &rule;
    return nullptr;
}

// Sets `key` to `value`; `where` starts every complaint ("wageharbour.toml line 3", "--set").
void Assign(Settings& settings, std::string_view key, const SettingValue& value, const std::string& where) {
    // Always throws, so the code after a failed check is not reached and may rely on that check.
    const auto fail = [&](const std::string& what) {
        throw SettingsError(where + ": " + std::string(key) + " " + what);
    };
    // Drives come first because kRules has no entry for them and the lookup below would call them
    // unknown.
    if (const char letter = DriveKey(key)) {
        if (!std::holds_alternative<std::string>(value)) fail("must be a text (a directory)");
        if (TextOf(value).empty()) fail("must name a directory");
        settings.drives[letter] = std::filesystem::path(TextOf(value));
        return;
    }
    const SettingRule* rule = FindRule(key);
    if (rule == nullptr) throw SettingsError(where + ": unknown key " + std::string(key));
    if (rule->type == SettingType::Text && !std::holds_alternative<std::string>(value))
        fail("must be a text");
    // A monostate value fails whichever of these two type checks applies, so an unsupported TOML
    // type is reported and not skipped.
    if (rule->type == SettingType::Integer && !std::holds_alternative<long long>(value))
        fail("must be a whole number");
    if (Complaint complaint = rule->set(settings, value); !complaint.empty()) fail(complaint);
}

std::string Where(const std::string& fileName, const toml::source_region& source) {
    return fileName + " line " + std::to_string(source.begin.line);
}

// The value of a TOML node as a setting; a type that no setting has gives monostate.
SettingValue ValueOf(const toml::node& node) {
    if (const auto* text = node.as_string()) return text->get();
    if (const auto* integer = node.as_integer()) return static_cast<long long>(integer->get());
    return std::monostate{};
}

// Holds the part before the dot of each key Assign knows; a rule with a new prefix needs its group
// added here, or ParseSettings rejects the table.
constexpr std::string_view kGroups[] = {"suite", "printer", "drives", "install"};

void AssignGroup(Settings& settings, const toml::table& group, std::string_view groupName,
                 const std::string& fileName) {
    // Rebuilds the dotted key, so `format` under [printer] becomes "printer.format", the same form
    // --set uses.
    for (const auto& [name, node] : group)
        Assign(settings, std::string(groupName) + "." + std::string(name.str()), ValueOf(node),
               Where(fileName, node.source()));
}

}  // namespace

DateCheck CheckDottedDate(std::string_view text) {
    // The length test guards the two index reads. "31.12.99" goes on to CheckDate as "311299"; a
    // text of another shape never gets there.
    if (text.size() != 8 || text[2] != '.' || text[5] != '.') return {};
    return CheckDate(std::string(text.substr(0, 2)) + std::string(text.substr(3, 2)) +
                     std::string(text.substr(6, 2)));
}

Settings ParseSettings(std::string_view text, const std::string& fileName) {
    Settings settings;
    try {
        const toml::table document = toml::parse(text, fileName);
        for (const auto& [name, node] : document) {
            const toml::table* group = node.as_table();
            // The name is checked before the node's type, so a misspelt top-level key is reported
            // as unknown even when its value is no table.
            if (std::find(std::begin(kGroups), std::end(kGroups), name.str()) == std::end(kGroups))
                throw SettingsError(Where(fileName, name.source()) + ": unknown key " +
                                    std::string(name.str()));
            if (group == nullptr)
                throw SettingsError(Where(fileName, node.source()) + ": " + std::string(name.str()) +
                                    " must be a table of settings");
            AssignGroup(settings, *group, name.str(), fileName);
        }
    } catch (const toml::parse_error& error) {
        throw SettingsError(Where(fileName, error.source()) + ": " + std::string(error.description()));
    }
    return settings;
}

void ApplySetting(Settings& settings, std::string_view assignment) {
    const std::string where = "--set " + std::string(assignment);
    // Splits at the first equals sign, so the value may hold more of them: "printer.command=lpr -o
    // a=b" keeps "lpr -o a=b" whole.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) throw SettingsError(where + ": expected KEY=VALUE");
    const std::string_view key = assignment.substr(0, equals);
    const std::string_view text = assignment.substr(equals + 1);
    // The rule decides how the value is read. A drive or unknown key has none and is read as text;
    // Assign then sorts out which it is.
    const SettingRule* rule = FindRule(key);
    if (rule != nullptr && rule->type == SettingType::Integer) {
        long long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character that does not fit, so the end is compared to
        // refuse "12x"; a number too large for long long sets the error.
        if (text.empty() || error != std::errc{} || end != text.data() + text.size())
            throw SettingsError(where + ": " + std::string(key) + " must be a whole number");
        Assign(settings, key, number, where);
    } else if (!text.empty() && text.front() == '"') {
        // A TOML string, for the escapes of printer codes ("\u001B...").
        const std::string document = "value = " + std::string(text);
        try {
            const toml::table parsed = toml::parse(std::string_view(document), std::string_view("--set"));
            const toml::node* node = parsed.get("value");
            if (node == nullptr || !node->is_string())
                throw SettingsError(where + ": expected a TOML string");
            Assign(settings, key, node->as_string()->get(), where);
        } catch (const toml::parse_error& error) {
            throw SettingsError(where + ": " + std::string(error.description()));
        }
    } else {
        // An empty value arrives here too: it clears a text such as suite.company_name, but Assign
        // refuses it for a drive.
        Assign(settings, key, std::string(text), where);
    }
}

Settings LoadSettings(const std::filesystem::path& programDirectory,
                      std::span<const std::string> assignments) {
    const std::filesystem::path file = programDirectory / kSettingsFileName;
    Settings settings;
    std::error_code error;
    // A missing file gives false without an error and keeps the defaults; a failed lookup sets the
    // error and is thrown below.
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        // Tests the input stream, not `text`: copying an empty file sets the fail bit of `text`,
        // yet an empty file is valid and means defaults.
        if (!in || in.bad()) throw SettingsError(file.string() + ": cannot be read");
        settings = ParseSettings(text.str(), file.string());
    } else if (error) {
        throw SettingsError(file.string() + ": " + error.message());
    }
    // Must follow the file, because ParseSettings returns a fresh object that replaces the whole
    // of `settings`.
    for (const std::string& assignment : assignments)
        ApplySetting(settings, assignment);
    return settings;
}

}  // namespace wh
