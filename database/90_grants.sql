-- The suite's users reach every schema through the role ORBEX_USER.
DO $$
DECLARE
  s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname IN ('orbex', 'orbex_fis', 'orbex_ven', 'pkg_orbex', 'pkg_erro',
                              'pkg_inconsistencia_contabil')
               OR nspname LIKE 'orbex\_%' OR nspname LIKE 'pkg\_%' LOOP
    CONTINUE WHEN s = 'orbex_sessao';
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO orbex_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO orbex_user', s);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO orbex_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO orbex_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA %I TO orbex_user', s);
  END LOOP;
END $$;
-- Users and their restrictions are kept by administrators only.
REVOKE INSERT, UPDATE, DELETE ON orbex.usuario, orbex.usuario_empresa, orbex.config_orbex FROM orbex_user;
