#pragma once
// Reading the properties of one element of the schemes document. A property
// is a child element of that name whose text is the value, or, as the scheme
// editor writes them, an attribute of that name; the child wins when both
// are there. Names are case-sensitive ("Name" is not "name"). Integers are
// decimal, an optional sign and digits; anything else reads as 0. Booleans
// are integers, nonzero meaning true.
//
// A view of a node of a pugixml document that the caller keeps alive; any
// thread, one document per thread.
#include <pugixml.hpp>

#include <string>

class SchemeElement
{
public:
    explicit SchemeElement(pugi::xml_node node) : m_node(node) {}

    pugi::xml_node Node() const { return m_node; }

    bool Has(const char* name) const;
    std::wstring Text(const char* name) const;
    int Number(const char* name, int fallback = 0) const;
    bool Flag(const char* name, bool fallback = false) const;

private:
    // The raw UTF-8 value; null when the property is absent.
    const char* Raw(const char* name) const;

    pugi::xml_node m_node;
};
