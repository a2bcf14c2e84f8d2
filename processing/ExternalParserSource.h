#pragma once
// A registered object that hands out parser objects: a scheme whose
// "externalparser" names such an object forwards each document to a parser
// it made. The caller owns the new parser and deletes it through Release.
// Called on the thread that prepares the project, while no run is active.
class CZelkParserBase;

class ExternalParserSource
{
public:
    // A new parser, or null when the source has none to give.
    virtual CZelkParserBase* NewExternalParser() = 0;

protected:
    ExternalParserSource() = default;
    ExternalParserSource(const ExternalParserSource&) = default;
    ExternalParserSource& operator=(const ExternalParserSource&) = default;
    ~ExternalParserSource() = default;
};
