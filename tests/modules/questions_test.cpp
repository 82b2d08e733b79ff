// The table of every question of the suite in docs/screen.md, checked against the code: each question that
// the code asks (through the prompt line or a routine that hands its question on) stands in the table with
// the modules that ask it and how it is answered, one key or an entry ended by [Enter], and the table holds
// nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/scratch_directory.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = WH_SOURCE_DIR;
const std::string kOneKey = "one key";
const std::string kEntry = "[Enter]";
const std::string kShared = "framework";

struct Question {
    std::string text;  // as asked; a part the code puts in at the time is "*"
    std::set<std::string> modules;
    std::string answer;  // kOneKey or kEntry
};

// The module whose folder holds `file` (kShared for the framework and the files).
std::string ModuleOf(const fs::path& file) {
    static const std::map<std::string, std::string> kModules = {
        {"create", "WHCREATE"}, {"employees", "WHEMPL"},   {"eprint", "WHEPRINT"},
        {"main", "WHMAIN"},     {"pensions", "WHPENS"},    {"ssp", "WHSSP"},
        {"tables", "WHTABLES"}, {"taxchange", "WHTAXCHG"}, {"utilities", "WHUTIL"}};
    const fs::path relative = file.lexically_relative(kSource / "src");
    auto part = relative.begin();
    if (*part != "modules") return kShared;
    ++part;
    const auto found = kModules.find(part->string());
    return found == kModules.end() ? kShared : found->second;
}

// The source without its comments; string and character literals stay as they are.
std::string WithoutComments(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            out += text.substr(start, i - start + 1);
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

// The position after the bracket that closes the one at `open`, string literals skipped.
std::size_t Closing(const std::string& text, std::size_t open) {
    const char opening = text[open];
    const char closing = opening == '(' ? ')' : '}';
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == opening) {
            ++depth;
        } else if (c == closing && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// The arguments of the call whose "(" is at `open`, split at the commas outside brackets and literals.
std::vector<std::string> Arguments(const std::string& text, std::size_t open) {
    const std::size_t end = Closing(text, open) - 1;
    std::vector<std::string> arguments(1);
    for (std::size_t i = open + 1; i < end; ++i) {
        const char c = text[i];
        if (c == '(' || c == '{') {
            const std::size_t after = Closing(text, i);
            arguments.back() += text.substr(i, after - i);
            i = after - 1;
        } else if (c == '"' || c == '\'') {
            const std::size_t start = i;
            for (++i; i < end && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            arguments.back() += text.substr(start, i - start + 1);
        } else if (c == ',') {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    for (std::string& argument : arguments)
        argument = std::regex_replace(argument, std::regex("^\\s+|\\s+$"), "");
    return arguments;
}

bool TrimmedEmpty(const std::string& text) {
    return text.find_first_not_of(" \t\n") == std::string::npos;
}

// A question argument as the text asked: its literals, "*" for whatever else is joined to them; the literal
// branch of a choice between a literal and the routine's own question. Empty without a literal.
std::string QuestionText(const std::string& argument) {
    std::string text;
    bool literal = false;
    const std::size_t choice = argument.find(" ? ");
    const std::string expression = choice == std::string::npos
                                       ? argument
                                       : argument.substr(choice + 3, argument.find(" : ") - choice - 3);
    std::string other;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        if (expression[i] == '"') {
            std::size_t end = i + 1;
            for (; end < expression.size() && expression[end] != '"'; ++end)
                if (expression[end] == '\\') ++end;
            if (!TrimmedEmpty(other)) text += "*";
            other.clear();
            text += expression.substr(i + 1, end - i - 1);
            literal = true;
            i = end;
        } else if (expression[i] == '+') {
            if (!TrimmedEmpty(other)) text += "*";
            other.clear();
        } else {
            other += expression[i];
        }
    }
    if (!TrimmedEmpty(other)) text += "*";
    return literal ? text : "";
}

struct Function {
    std::string name;
    std::string module;
    std::vector<std::string> parameters;
    std::size_t at = 0;  // where its name stands in the file
    std::string body;
    std::size_t bodyAt = 0;
    std::string file;
};

struct Source {
    std::string module;
    std::string text;
};

std::vector<std::pair<fs::path, Source>> Sources() {
    std::vector<std::pair<fs::path, Source>> sources;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src"))
        if (entry.path().extension() == ".cpp")
            sources.push_back(
                {entry.path(), {ModuleOf(entry.path()), WithoutComments(FileBytes(entry.path()))}});
    return sources;
}

std::vector<Function> Functions(const std::vector<std::pair<fs::path, Source>>& sources) {
    std::vector<Function> functions;
    const std::regex definition(R"((?:^|\n)[A-Za-z_][\w:<>&*, ]*?[\s&*](\w+)\(([^()]*)\)\s*(?:const\s*)?\{)");
    for (const auto& [path, source] : sources) {
        const std::string& text = source.text;
        for (std::sregex_iterator match(text.begin(), text.end(), definition), end; match != end; ++match) {
            Function f;
            f.name = (*match)[1];
            f.module = source.module;
            f.at = static_cast<std::size_t>(match->position(1));
            std::stringstream parameters((*match)[2].str());
            for (std::string parameter; std::getline(parameters, parameter, ',');)
                f.parameters.push_back(parameter);
            const std::size_t open = static_cast<std::size_t>(match->position(0) + match->length(0) - 1);
            f.body = text.substr(open, Closing(text, open) - open);
            f.bodyAt = open;
            f.file = path.string();
            functions.push_back(std::move(f));
        }
    }
    return functions;
}

// The positions of the "(" of every call of `name` in `text`.
std::vector<std::size_t> Calls(const std::string& text, const std::string& name) {
    std::vector<std::size_t> calls;
    const std::regex call("(^|[^\\w.>:])" + name + "\\(");
    for (std::sregex_iterator match(text.begin(), text.end(), call), end; match != end; ++match)
        calls.push_back(static_cast<std::size_t>(match->position(0) + match->length(0) - 1));
    return calls;
}

// A routine that asks the question it is given: where that parameter stands and how it is answered.
struct Asker {
    std::size_t questionAt = 0;
    std::string answer;
    const Function* function = nullptr;
};

// The members of the prompt line's question, the third argument of its call ({.question = ..., ...}),
// by name.
std::map<std::string, std::string> PromptLineMembers(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> members;
    const std::string& input = arguments.at(2);
    if (input.empty() || input.front() != '{') return members;
    for (const std::string& member : Arguments(input, 0)) {
        std::smatch named;
        if (std::regex_match(member, named, std::regex("\\.(\\w+)\\s*=\\s*([\\s\\S]*)")))
            members[named[1]] = named[2];
    }
    return members;
}

std::string AnswerOfPromptLine(const std::vector<std::string>& arguments) {
    const auto members = PromptLineMembers(arguments);
    const auto editor = members.find("useEditor");
    return editor != members.end() && editor->second == "true" ? kEntry : kOneKey;
}

std::string QuestionOfPromptLine(const std::vector<std::string>& arguments) {
    const auto members = PromptLineMembers(arguments);
    const auto question = members.find("question");
    return question == members.end() ? "" : question->second;
}

// Every question the code asks, merged by text and answer.
std::vector<Question> QuestionsInTheCode() {
    const auto sources = Sources();
    const std::vector<Function> functions = Functions(sources);

    // The routines that hand their question parameter on to the prompt line, or ask it with the field
    // editor themselves.
    std::map<std::string, Asker> askers;  // by module + name
    const auto key = [](const std::string& module, const std::string& name) { return module + ":" + name; };
    for (const Function& f : functions) {
        std::size_t at = f.parameters.size();
        for (std::size_t i = 0; i < f.parameters.size(); ++i)
            if (std::regex_search(f.parameters[i], std::regex("\\bquestion$"))) at = i;
        if (at == f.parameters.size() || f.name == "PromptLine") continue;
        Asker asker{at, "", &f};
        for (const std::size_t open : Calls(f.body, "PromptLine"))
            asker.answer = AnswerOfPromptLine(Arguments(f.body, open));
        if (asker.answer.empty() && !Calls(f.body, "FieldEditor").empty()) asker.answer = kEntry;
        if (!asker.answer.empty()) askers[key(f.module, f.name)] = asker;
    }

    // The modules that call the framework routine `name`, directly or through another framework routine;
    // for a routine that takes a question, only the calls that leave it out (its own question is asked).
    const auto callers = [&](const std::string& name) {
        const auto asker = askers.find(key(kShared, name));
        std::set<std::string> modules;
        std::set<std::string> names{name};
        for (const Function& f : functions)
            if (f.module == kShared && f.name != name && !Calls(f.body, name).empty()) names.insert(f.name);
        for (const auto& [path, source] : sources) {
            if (source.module == kShared) continue;
            for (const std::string& n : names)
                for (const std::size_t open : Calls(source.text, n))
                    if (asker == askers.end() ||
                        Arguments(source.text, open).size() <= asker->second.questionAt)
                        modules.insert(source.module);
        }
        return modules;
    };

    std::vector<Question> found;
    const auto add = [&](const std::string& text, std::set<std::string> modules, const std::string& answer) {
        for (Question& q : found)
            if (q.text == text && q.answer == answer) {
                q.modules.insert(modules.begin(), modules.end());
                return;
            }
        found.push_back({text, std::move(modules), answer});
    };
    // The prompt line asked with a question of its own: in a module by that module, in the framework by
    // the modules that call the routine around it.
    for (const auto& [path, source] : sources)
        for (const std::size_t open : Calls(source.text, "PromptLine")) {
            const std::vector<std::string> arguments = Arguments(source.text, open);
            const std::string text = QuestionText(QuestionOfPromptLine(arguments));
            if (text.empty()) continue;
            std::set<std::string> modules{source.module};
            if (source.module == kShared) {
                modules.clear();
                for (const Function& f : functions)
                    if (f.file == path.string() && f.bodyAt < open && open < f.bodyAt + f.body.size())
                        modules = callers(f.name);
            }
            add(text, modules, AnswerOfPromptLine(arguments));
        }
    // The routines that take a question, called with one.
    for (const auto& [path, source] : sources)
        for (const auto& [name, asker] : askers) {
            if (asker.function->module != kShared && asker.function->module != source.module) continue;
            for (const std::size_t open : Calls(source.text, asker.function->name)) {
                if (path.string() == asker.function->file &&
                    open == asker.function->at + asker.function->name.size())
                    continue;  // its own definition
                const std::vector<std::string> arguments = Arguments(source.text, open);
                if (arguments.size() <= asker.questionAt) continue;
                const std::string text = QuestionText(arguments[asker.questionAt]);
                if (!text.empty()) add(text, {source.module}, asker.answer);
            }
        }
    return found;
}

// The rows of the table under "## Questions" in docs/screen.md.
std::vector<Question> QuestionsInTheTable() {
    std::istringstream doc(FileBytes(kSource / "docs" / "screen.md"));
    std::vector<Question> rows;
    bool inSection = false;
    for (std::string line; std::getline(doc, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Questions";
        if (!inSection || line.rfind("| \"", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(std::regex_replace(cell, std::regex("^\\s+|\\s+$"), ""));
        EXPECT_GE(cells.size(), 3u) << line;
        if (cells.size() < 3) continue;
        Question q;
        q.text = cells[0].substr(1, cells[0].size() - 2);  // without its quotes
        std::stringstream modules(cells[1]);
        for (std::string module; std::getline(modules, module, ',');)
            q.modules.insert(std::regex_replace(module, std::regex("^\\s+|\\s+$"), ""));
        q.answer = cells[2];
        rows.push_back(std::move(q));
    }
    return rows;
}

// A question of the code, with "*" for what is put in when it is asked, against a row of the table, which
// gives an example.
bool Matches(const std::string& code, const std::string& row) {
    std::string pattern;
    for (const char c : code)
        pattern += c == '*'
                       ? std::string(".+")
                       : std::regex_replace(std::string(1, c), std::regex(R"([.^$|()\[\]{}+?\\])"), R"(\$&)");
    return std::regex_match(row, std::regex(pattern));
}

TEST(Questions, TheTableOfDocsScreenHoldsEveryQuestionTheCodeAsks) {
    const std::vector<Question> code = QuestionsInTheCode();
    const std::vector<Question> table = QuestionsInTheTable();
    ASSERT_FALSE(code.empty());
    ASSERT_FALSE(table.empty());
    std::vector<bool> used(table.size(), false);
    for (const Question& q : code) {
        SCOPED_TRACE(q.text);
        std::size_t row = table.size();
        for (std::size_t i = 0; i < table.size(); ++i)
            if (Matches(q.text, table[i].text) && table[i].answer == q.answer) row = i;
        if (row == table.size()) {
            ADD_FAILURE() << "not in docs/screen.md (" << q.answer << "): " << q.text;
            continue;
        }
        used[row] = true;
        EXPECT_EQ(table[row].modules, q.modules);
    }
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_TRUE(used[i]) << "asked nowhere (or answered otherwise): " << table[i].text << " ("
                             << table[i].answer << ")";
}

TEST(Questions, TheReadmeLinksToTheTable) {
    EXPECT_NE(FileBytes(kSource / "README.md").find("docs/screen.md#questions"), std::string::npos);
}

}  // namespace
}  // namespace wh::test
