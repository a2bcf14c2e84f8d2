#pragma once
// The text that describes a start page's HTML forms and the values to
// submit into one of them ("WebFormContent"), and the model of the page
// that edits it: the forms list and the chosen form's fields. Lines are
// separated by "\n" ("\r" removed, empty lines skipped), fields by "\t":
//
//   FORM:<submit address>\t<POST|GET>[\tActive]   starts a form; "Active": the chosen one
//   <kind>\t<name>\t<value>[\t<option>...]        one field of the form
//   END FORM                                      ends the form
//
// A value or an option may hold a shown part and a submitted part separated
// by "\f" ("Enabled\fYes"). Fields are taken by position, so an empty value
// stays empty. A "FORM:" line inside a form ends that form first; lines
// outside a form are kept but not shown. Each field of the model is tied to
// the index of its line, so two inputs of one name keep their own values.
//
// Pure functions of their arguments; no window is needed.
#include <string>
#include <vector>

struct WEB_FORM_FIELD
{
    std::wstring kind; // "INPUT", "HIDDEN", "CHECKBOX", "LIST", ...: its category
    std::wstring name;
    std::wstring value;                // the shown part
    std::vector<std::wstring> choices; // the options' shown parts
    bool readOnly = false;             // "HIDDEN"
    bool masked = false;               // a password: edited masked, never saved
    int line = -1;                     // the index of its line in the text
};

struct WEB_FORM_GRID
{
    std::vector<WEB_FORM_FIELD> fields;

    // The kinds in the order of their first field.
    std::vector<std::wstring> Categories() const;
    WEB_FORM_FIELD* AtLine(int line);
    const WEB_FORM_FIELD* AtLine(int line) const;
};

struct WEB_FORM_LIST
{
    struct Form
    {
        std::wstring address;
        int data = 0; // 1 for POST, 0 for GET
    };
    std::vector<Form> forms;
    int selection = -1;
};

// The method box's entries, sorted as the box shows them.
enum WEB_FORM_METHOD : int
{
    WEB_FORM_GET = 0,
    WEB_FORM_POST = 1,
};

// The "Get form(s)" sample: two forms on example.com.
extern const wchar_t kWebFormSample[];

// The text's lines as both directions count them.
std::vector<std::wstring> WebFormLines(const std::wstring& text);

// Shows the forms of text and the chosen form's fields. The first form is
// chosen, a form marked "Active" replaces an earlier choice, and the form
// at requested (its position among the forms; -1 for none) replaces a
// choice made before it.
void ParseWebFormContent(WEB_FORM_GRID& grid, WEB_FORM_LIST& forms, const std::wstring& text,
                         int requested);
// Adds the field of the input line at index line.
void AddWebFormInput(WEB_FORM_GRID& grid, const std::wstring& inputLine, int line);
// Rewrites text from the model: the selected form gets method and "Active"
// (no other form keeps "Active"), its input lines the fields' values.
void BuildWebFormContent(const WEB_FORM_GRID& grid, const WEB_FORM_LIST& forms, int method,
                         std::wstring& text);
// Rewrites the input line at index line from its field: the field's value,
// with the submitted part of the option it names; tabs, line breaks and
// form feeds typed into it are dropped, and a password is left empty. A
// line without a field becomes empty.
void WriteWebFormInputs(const WEB_FORM_GRID& grid, std::wstring& inputLine, int line);
