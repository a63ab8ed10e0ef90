#pragma once
// Implemented by game objects. A report handed to these is valid only during the call
// (ContactReport.h has the report).

struct ContactReport;

class ObjectContactListener
{
public:
    virtual ~ObjectContactListener() {}
    virtual void OnContactBegin(const ContactReport& report) = 0;
    virtual void OnContactEnd(const ContactReport& report) = 0;
    virtual void OnContactPreSolve(const ContactReport& report) = 0;
    virtual void OnContactPostSolve(const ContactReport& report) = 0;
};
