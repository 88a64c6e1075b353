-- Catalog views with the names of the original server's user and grant catalog, answered
-- from PostgreSQL's own roles. USER# is the role's oid; NAME is upper case as the suite
-- names users and roles. SYSAUTH$ lists direct grants only (no inherited memberships).
CREATE SCHEMA sys;
CREATE VIEW sys.user$ AS
  SELECT upper(r.rolname::text)::varchar2(128) AS name,
         r.oid::bigint::numeric AS "user#",
         CASE WHEN r.rolcanlogin THEN 1 ELSE 0 END::numeric AS "type#"
    FROM pg_roles r;
CREATE VIEW sys.sysauth$ AS
  SELECT m.member::bigint::numeric AS "grantee#",
         m.roleid::bigint::numeric AS "privilege#",
         0::numeric AS "sequence#",
         CASE WHEN m.admin_option THEN 1 ELSE 0 END::numeric AS "option$"
    FROM pg_auth_members m;
GRANT USAGE ON SCHEMA sys TO PUBLIC;
GRANT SELECT ON sys.user$, sys.sysauth$ TO PUBLIC;
