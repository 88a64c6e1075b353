-- Cluster-wide roles of the suite. Roles are shared by every database of a cluster,
-- so they are created only when missing.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orbex_user') THEN
    CREATE ROLE orbex_user NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orbex_admin') THEN
    CREATE ROLE orbex_admin NOLOGIN;
  END IF;
  -- Demo users: a buyer with every right, an administrator and a read-only clerk.
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'compras') THEN
    CREATE ROLE compras LOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'gerente') THEN
    CREATE ROLE gerente LOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'consulta') THEN
    CREATE ROLE consulta LOGIN;
  END IF;
END $$;
SET client_min_messages = warning;
GRANT orbex_user TO compras, gerente, consulta;
GRANT orbex_admin TO gerente;
