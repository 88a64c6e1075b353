-- NVL for the column types of the suite. orafce's NVL(anyelement, anyelement) meets the
-- implicit casts of VARCHAR2 and DATE and leaves calls such as NVL(col, 'N') ambiguous on
-- PostgreSQL; exact overloads settle them the way the original server reads them.
CREATE FUNCTION oracle.nvl(varchar2, varchar2) RETURNS varchar2
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;
CREATE FUNCTION oracle.nvl(oracle.date, oracle.date) RETURNS oracle.date
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;
CREATE FUNCTION oracle.nvl(timestamp, timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;
CREATE FUNCTION oracle.nvl(numeric, numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;
